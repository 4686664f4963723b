#pragma once
// The render library's caches as one: what a screen switch frees (the director's cache
// purge runs this through the hook of installRenderHooks).

namespace engine {

// Sprite frames and textures nothing else holds, parsed bitmap fonts and open TrueType
// fonts (labels keep what they need and reopen fonts on demand).
void purgeUnusedRenderCaches();

}  // namespace engine
