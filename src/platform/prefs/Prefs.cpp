#include "platform/prefs/Prefs.h"

#include <cmath>
#include <map>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsDatabase.h"

namespace engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    PrefsDatabase db;
    std::string path;
    // Every value, in step with the file: reads never touch the disk.
    std::map<std::string, Prefs::Entry> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Opens the file, setting a damaged one aside once. Returns false when the values must stay in memory.
bool OpenFile(PrefsState& s, const std::string& path) {
    std::string error;
    PrefsDatabase::OpenResult result = s.db.Open(path, error);
    if (result == PrefsDatabase::OpenResult::Unusable) {
        std::string moveError;
        std::string aside = PrefsDatabase::MoveAside(path, moveError);
        if (aside.empty()) {
            Log::Error("Preferences database " + path + " is unusable (" + error +
                       ") and could not be moved aside (" + moveError +
                       "); it is left untouched and values are kept in memory only");
            return false;
        }
        Log::Warning("Preferences database " + path + " is unusable (" + error + "); moved it to " + aside +
                     " and started from defaults");
        result = s.db.Open(path, error);
    }
    if (result != PrefsDatabase::OpenResult::Opened) {
        Log::Warning("Preferences database " + path + " could not be opened (" + error +
                     "); values are kept in memory only");
        return false;
    }
    std::vector<Prefs::Entry> entries;
    if (!s.db.ReadAll(entries, error)) {
        Log::Warning("Preferences database " + path + " could not be read (" + error +
                     "); values are kept in memory only");
        s.db.Close();
        return false;
    }
    for (Prefs::Entry& e : entries) s.values[e.key] = std::move(e);
    return true;
}

void Store(const Prefs::Entry& entry) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen()) {
        std::string error;
        if (!s.db.Write(entry, error))
            Log::Error("Preference '" + entry.key + "' could not be saved (" + error + "); kept in memory");
    }
    s.values[entry.key] = entry;
}

}  // namespace

void Prefs::Open(const std::string& dataDir) {
    Close();
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    std::string dir = dataDir.empty() ? DataDirectory::Default() : dataDir;
    std::string error;
    if (!DataDirectory::Ensure(dir, error)) {
        Log::Warning("Data folder " + dir + " cannot be used (" + error +
                     "); preferences are kept in memory only");
        return;
    }
    std::string path = dir + "/" + kFileName;
    if (!OpenFile(s, path)) return;
    s.path = path;
    Log::Info("Preferences: " + path + " (" + std::to_string(s.values.size()) + " values)");
}

void Prefs::Close() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.db.Close();
    s.path.clear();
    s.values.clear();
}

bool Prefs::IsOpen() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.db.isOpen();
}

std::string Prefs::DatabasePath() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && !it->second.isFloat ? it->second.intValue : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.isFloat ? it->second.floatValue : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(Entry{key, false, value, 0.0f});
}

void Prefs::SetFloat(const std::string& key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Preference '" + key + "' not changed: NaN is not a value");
        return;
    }
    Store(Entry{key, true, 0, value});
}

bool Prefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen()) {
        std::string error;
        if (!s.db.Delete(key, error))
            Log::Error("Preference '" + key + "' could not be deleted (" + error + ")");
    }
    s.values.erase(key);
}

std::vector<Prefs::Entry> Prefs::All() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<Entry> out;
    out.reserve(s.values.size());
    for (const auto& [key, entry] : s.values) out.push_back(entry);
    return out;
}

}  // namespace engine
