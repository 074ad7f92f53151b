// OpenAL loaded on its first use (see LazySdl.cpp): headless runs open no sound device, so they
// never load it or the sound libraries it brings.
#ifdef MUDLINE_LAZY_OPENAL
#include <AL/al.h>
#include <AL/alc.h>

#include "platform/lazy/LazyLibrary.h"

// MUDLINE_LAZY_OPENAL has to expand to the library's file name as a string, since it ends up in
// dlopen. Each use of REAL makes its own static pointer, so every wrapper looks its function up
// once and afterwards only jumps.
#define REAL(name) LAZY_REAL(MUDLINE_LAZY_OPENAL, name)

extern "C" {

void alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq) {
    REAL(alBufferData)(buffer, format, data, size, freq);
}
void alDeleteBuffers(ALsizei n, const ALuint* buffers) {
    REAL(alDeleteBuffers)(n, buffers);
}
void alDeleteSources(ALsizei n, const ALuint* sources) {
    REAL(alDeleteSources)(n, sources);
}
void alDistanceModel(ALenum distanceModel) {
    REAL(alDistanceModel)(distanceModel);
}
void alDopplerFactor(ALfloat value) {
    REAL(alDopplerFactor)(value);
}
void alGenBuffers(ALsizei n, ALuint* buffers) {
    REAL(alGenBuffers)(n, buffers);
}
void alGenSources(ALsizei n, ALuint* sources) {
    REAL(alGenSources)(n, sources);
}
// Reading the error also clears it in OpenAL, so an extra call added here for tracing would hide
// the error from the caller.
ALenum alGetError(void) {
    return REAL(alGetError)();
}
void alGetSourcef(ALuint source, ALenum param, ALfloat* value) {
    REAL(alGetSourcef)(source, param, value);
}
void alGetSourcei(ALuint source, ALenum param, ALint* value) {
    REAL(alGetSourcei)(source, param, value);
}
void alListenerf(ALenum param, ALfloat value) {
    REAL(alListenerf)(param, value);
}
void alListenerfv(ALenum param, const ALfloat* values) {
    REAL(alListenerfv)(param, values);
}
void alSourcePause(ALuint source) {
    REAL(alSourcePause)(source);
}
void alSourcePlay(ALuint source) {
    REAL(alSourcePlay)(source);
}
void alSourceStop(ALuint source) {
    REAL(alSourceStop)(source);
}
void alSourcef(ALuint source, ALenum param, ALfloat value) {
    REAL(alSourcef)(source, param, value);
}
void alSourcefv(ALuint source, ALenum param, const ALfloat* values) {
    REAL(alSourcefv)(source, param, values);
}
void alSourcei(ALuint source, ALenum param, ALint value) {
    REAL(alSourcei)(source, param, value);
}
void alSpeedOfSound(ALfloat value) {
    REAL(alSpeedOfSound)(value);
}
// OpenAL refuses to close a device that still has contexts or buffers, so the result has to reach
// the caller.
ALCboolean alcCloseDevice(ALCdevice* device) {
    return REAL(alcCloseDevice)(device);
}
ALCcontext* alcCreateContext(ALCdevice* device, const ALCint* attrlist) {
    return REAL(alcCreateContext)(device, attrlist);
}
void alcDestroyContext(ALCcontext* context) {
    REAL(alcDestroyContext)(context);
}
// Extension functions fetched here are called through the returned pointer, so they need no
// wrapper of their own.
void* alcGetProcAddress(ALCdevice* device, const ALCchar* funcname) {
    return REAL(alcGetProcAddress)(device, funcname);
}
const ALCchar* alcGetString(ALCdevice* device, ALCenum param) {
    return REAL(alcGetString)(device, param);
}
ALCboolean alcIsExtensionPresent(ALCdevice* device, const ALCchar* extname) {
    return REAL(alcIsExtensionPresent)(device, extname);
}
// The al functions act on the current context, so this has to succeed before they are of use. A
// null context detaches the current one.
ALCboolean alcMakeContextCurrent(ALCcontext* context) {
    return REAL(alcMakeContextCurrent)(context);
}
// A null name asks for the default device. Whichever wrapper runs first loads the library, so a
// missing library ends the program there and is not reported as a null device.
ALCdevice* alcOpenDevice(const ALCchar* devicename) {
    return REAL(alcOpenDevice)(devicename);
}

}  // extern "C"
#endif
