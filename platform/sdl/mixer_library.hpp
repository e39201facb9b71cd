#pragma once
// SDL_mixer's functions, looked up when the audio device opens rather than linked into the
// program. On desktop Linux the game does not link SDL_mixer: Debian's build of it brings 35 of
// the game's 85 libraries (fluidsynth, glib, jack, sndfile and the codecs), whose loading held
// the start-up 8 ms before `main`, and so the window's first picture. The audio device opens
// after that picture, so the library is loaded then. Elsewhere (the browser build links
// everything statically) the table holds the functions themselves.

#include <string>

#include <SDL_mixer.h>

namespace tapland {

struct MixerLibrary {
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_SetPostMix) SetPostMix;
    decltype(&::Mix_HookMusic) HookMusic;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_GetChunk) GetChunk;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_LoadMUS) LoadMUS;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_HaltMusic) HaltMusic;
};

// Fills `out` from `library` (a file name the dynamic loader looks up, as SDL_LoadObject does),
// which then stays loaded. False, with `error` naming the library or the function that is
// missing, when it cannot be done (`out` is left as it was).
bool load_mixer_library(const char* library, MixerLibrary& out, std::string& error);

// The table the mixer plays through: loaded the first time it is asked for, the same after.
// Null, with `error` saying why, when SDL_mixer cannot be loaded.
const MixerLibrary* mixer_library(std::string& error);

}  // namespace tapland
