#pragma once
// Versions of what a draw command refers to but does not hold: a texture's pixels and
// sampling, a program's uniforms. Each texture and program gets a fresh version when it
// is made and whenever it changes, from one counter for the process, so two versions are
// equal only for the same thing unchanged (one freed and another made at its address
// differ). The unchanged-frame check of the interactive window compares them.

#include <cstdint>

namespace engine {

class Texture;
class ShaderProgram;

// 0 for null, and for a kind of texture or program that keeps no version.
uint64_t contentVersion(const Texture* texture);
uint64_t contentVersion(const ShaderProgram* program);

namespace content_version {
// Called by the render library's textures and programs (any thread: loads run on workers).
void changed(const void* thing);
void forget(const void* thing);
}  // namespace content_version

}  // namespace engine
