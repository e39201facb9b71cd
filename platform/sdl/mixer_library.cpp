/*
 * Fills a table of SDL_mixer function pointers, so that callers reach the mixer through the table
 * in both builds. With TAPLAND_LOAD_MIXER defined, the library is opened at run time and each
 * function is looked up by name; otherwise the table holds the addresses of the linked functions.
 * mixer_library hands out one shared table, and load_mixer_library fills a table the caller owns.
 */
#include "platform/sdl/mixer_library.hpp"

#include <SDL.h>

namespace tapland {

#if defined(TAPLAND_LOAD_MIXER)

namespace {
// One entry per function: its name and where the table keeps it.
template <class F> bool find(void* object, const char* name, F& slot, std::string& error) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    // Written only on failure; the text is copied here, so later SDL calls can't change it.
    if (!slot) error = std::string("SDL_mixer has no ") + name + ": " + SDL_GetError();
    return slot != nullptr;
}
}  // namespace

// All or nothing: `out` is written only once every name is found, so after a false return it still
// holds what it held before.
bool load_mixer_library(const char* library, MixerLibrary& out, std::string& error) {
    void* object = SDL_LoadObject(library);
    if (!object) {
        error = std::string("cannot load SDL_mixer (") + library + "): " + SDL_GetError();
        return false;
    }
    MixerLibrary t{};
    // The && chain stops at the first missing name, so `error` names that one.
    const bool ok =
        find(object, "Mix_Init", t.Init, error) && find(object, "Mix_OpenAudio", t.OpenAudio, error) &&
        find(object, "Mix_CloseAudio", t.CloseAudio, error) && find(object, "Mix_QuerySpec", t.QuerySpec, error) &&
        find(object, "Mix_AllocateChannels", t.AllocateChannels, error) &&
        find(object, "Mix_SetPostMix", t.SetPostMix, error) && find(object, "Mix_HookMusic", t.HookMusic, error) &&
        find(object, "Mix_LoadWAV_RW", t.LoadWAV_RW, error) && find(object, "Mix_QuickLoad_RAW", t.QuickLoad_RAW, error) &&
        find(object, "Mix_FreeChunk", t.FreeChunk, error) &&
        find(object, "Mix_PlayChannelTimed", t.PlayChannelTimed, error) && find(object, "Mix_Playing", t.Playing, error) &&
        find(object, "Mix_GetChunk", t.GetChunk, error) && find(object, "Mix_Volume", t.Volume, error) &&
        find(object, "Mix_Pause", t.Pause, error) && find(object, "Mix_Resume", t.Resume, error) &&
        find(object, "Mix_HaltChannel", t.HaltChannel, error) && find(object, "Mix_LoadMUS", t.LoadMUS, error) &&
        find(object, "Mix_FreeMusic", t.FreeMusic, error) && find(object, "Mix_PlayMusic", t.PlayMusic, error) &&
        find(object, "Mix_PlayingMusic", t.PlayingMusic, error) && find(object, "Mix_VolumeMusic", t.VolumeMusic, error) &&
        find(object, "Mix_PauseMusic", t.PauseMusic, error) && find(object, "Mix_ResumeMusic", t.ResumeMusic, error) &&
        find(object, "Mix_HaltMusic", t.HaltMusic, error);
    // Unloading leaves the pointers already found in `t` dangling, which is why `t` is dropped
    // here.
    if (!ok) {
        SDL_UnloadObject(object);
        return false;
    }
    out = t;  // the library stays loaded for the rest of the run
    return true;
}

const MixerLibrary* mixer_library(std::string& error) {
    static MixerLibrary table{};
    static bool loaded = false;
    // Only success is remembered: after a failure the next call tries the load again, and after a
    // success `error` is left untouched.
    if (!loaded) loaded = load_mixer_library("libSDL2_mixer-2.0.so.0", table, error);
    return loaded ? &table : nullptr;
}

#else

// The linked functions need no lookup, so the library name is ignored and this can't fail.
bool load_mixer_library(const char*, MixerLibrary& out, std::string&) {
    std::string unused;
    out = *mixer_library(unused);
    return true;
}

const MixerLibrary* mixer_library(std::string&) {
    // Filled by position, so the order must match the members of MixerLibrary. Swapping two
    // functions of the same signature, such as Mix_Pause and Mix_Resume, would still compile.
    static const MixerLibrary table{
        &::Mix_Init,         &::Mix_OpenAudio,      &::Mix_CloseAudio,  &::Mix_QuerySpec,   &::Mix_AllocateChannels,
        &::Mix_SetPostMix,   &::Mix_HookMusic,      &::Mix_LoadWAV_RW,  &::Mix_QuickLoad_RAW, &::Mix_FreeChunk,
        &::Mix_PlayChannelTimed, &::Mix_Playing,    &::Mix_GetChunk,    &::Mix_Volume,      &::Mix_Pause,
        &::Mix_Resume,       &::Mix_HaltChannel,    &::Mix_LoadMUS,     &::Mix_FreeMusic,   &::Mix_PlayMusic,
        &::Mix_PlayingMusic, &::Mix_VolumeMusic,    &::Mix_PauseMusic,  &::Mix_ResumeMusic, &::Mix_HaltMusic,
    };
    return &table;
}

#endif

}  // namespace tapland
