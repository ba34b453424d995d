// SPDX-FileCopyrightText: 2026 The Project1 developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The part of Espeak that keeps its first list of voices in the user's cache
// and takes it from there at the window's next start (Espeak.h). None of it
// calls espeak-ng: it reads the file system and the environment alone, under
// the lock, but for the data's key, taken on a thread of its own or on the
// reading one.

#include "speech/engine/espeak/Espeak.h"
#include "speech/engine/espeak/EspeakDataKey.h"

namespace SpeechEngine {

// The folder the search finds now must be the one the list was read from
// (espeak-ng's built-in one is named by the cache alone, since only
// espeak-ng can name it). The data's key, which must be the one the list was
// read under, is taken on a thread of its own: its stats would cost the
// window's thread most of a millisecond, the thread some tens of
// microseconds to start, and it does nothing but stat.
bool Espeak::ListFromCacheLocked() {
    searched_ = SearchFolderNow();
    cachePath_ = VoiceListCachePath();
    std::optional<CachedVoiceList> cached = ReadVoiceListCache(cachePath_);
    if (!cached || cached->voices.empty() || !IsSearchedFolder(searched_, cached->builtInFolder, cached->folder))
        return false;
    try {
        keyNow_ = std::async(std::launch::async, &EspeakDataKey, cached->folder);
    } catch (...) {
        // No thread to be had: the key is taken when the list is asked for.
    }
    fromCache_ = std::move(cached);
    return true;
}

// A list kept under another key, or of another folder than the one searched
// for now, is not used; since the key now was taken before espeak-ng reads
// the voices, the list it then reads is kept under it.
std::optional<CachedVoiceList> Espeak::CachedListStillGoodLocked() {
    if (!fromCache_) return std::nullopt;
    std::optional<CachedVoiceList> cached = std::move(fromCache_);
    fromCache_.reset();
    std::string key;
    try {
        key = keyNow_.valid() ? keyNow_.get() : EspeakDataKey(cached->folder);
    } catch (...) {
        return std::nullopt;  // out of memory: the voices are read as without a cache
    }
    // The environment may have named another folder since WarmUp, as it may
    // for a list read ahead.
    if (!IsSearchedFolder(SearchFolderNow(), cached->builtInFolder, cached->folder)) return std::nullopt;
    if (key == cached->key) return cached;
    if (!key.empty() && !cachePath_.empty())
        toCache_ = CachedVoiceList{cached->builtInFolder, std::move(cached->folder), std::move(key), {}};
    return std::nullopt;
}

// None where our search and espeak-ng's disagree about the folder: a list
// kept then could not be checked. The key is taken later (TakeKey), on the
// reading thread where there is one.
void Espeak::KeepKeyForCacheLocked(const std::string& pointedAt) {
    if (cachePath_.empty()) return;
    const std::string real = RealFolder(pointedAt);
    if (real.empty() || (!searched_.builtIn && real != searched_.real)) return;
    toCache_ = CachedVoiceList{searched_.builtIn, real, {}, {}};
}

// Taken before the list is read, so a change while espeak-ng reads it makes
// the next start read it again.
void Espeak::TakeKey(std::optional<CachedVoiceList>* toCache) {
    if (!*toCache || !(*toCache)->key.empty()) return;
    (*toCache)->key = EspeakDataKey((*toCache)->folder);
    if ((*toCache)->key.empty()) toCache->reset();
}

// Only a list whose data loaded is kept, so that a start from the cache
// never skips a box the data would have given. A cache that cannot be
// written is left as it is: the next start reads the voices as this one did.
void Espeak::WriteCacheLocked(std::optional<CachedVoiceList> toCache, const std::vector<VoiceInfo>& voices) {
    if (!toCache || voices.empty() || RealFolder(dataFolder_) != toCache->folder) return;
    toCache->voices = voices;
    WriteVoiceListCache(cachePath_, *toCache);
}

}  // namespace SpeechEngine
