/*
 * Checks that a clip survives a trip through a WAV file on disk, and that files which can't be
 * read or written give a null or false result together with a log line. The fixture gives a test
 * its own temporary directory before the body runs and removes it with its contents afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class WavFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs going on at the same time out of each other's
        // files.
        dir_ = fs::temp_directory_path() / ("mudline_wav_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(WavFileTest, SavedClipLoadsBackTheSame) {
    std::vector<float> samples(3001);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.8f * std::sin(0.01f * i * i);
    auto clip = AudioClip::FromFloat("wave", samples, 22050);
    ASSERT_TRUE(WavFile::Save(*clip, Path("wave.wav")));
    // 44 bytes of header, then two bytes a sample: 3001 samples make 6046 bytes.
    EXPECT_EQ(fs::file_size(Path("wave.wav")), 44u + 2 * samples.size());
    auto back = WavFile::Load(Path("wave.wav"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->frequency(), 22050);
    ASSERT_EQ(back->sampleCount(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(back->samples()[i], samples[i], 1.0 / 32768) << i;
}

TEST_F(WavFileTest, BadFilesGiveNothingAndALogLine) {
    std::ofstream(Path("text.wav")) << "hello, this is not a sound";
    {
        // A header that promises more data than there is.
        std::ofstream f(Path("short.wav"), std::ios::binary);
        // The format chunk announces 200 bytes, but two follow and the file ends after 22.
        const unsigned char head[] = {'R', 'I', 'F', 'F', 100, 0,   0, 0, 'W', 'A', 'V',
                                      'E', 'f', 'm', 't', ' ', 200, 0, 0, 0,   1,   0};
        f.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    for (const char* name : {"missing.wav", "text.wav", "short.wav"}) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the count of one belongs to this file alone.
        Log::Clear();
        EXPECT_EQ(WavFile::Load(Path(name)), nullptr);
        EXPECT_EQ(Log::Count(), 1u);
    }
    Log::Clear();
    EXPECT_FALSE(WavFile::Save(*AudioClip::FromFloat("x", {0.1f}, 8000), Path("no/such/dir/x.wav")));
    EXPECT_TRUE(Log::Contains("could not be written"));
}

}  // namespace
