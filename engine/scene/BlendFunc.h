#pragma once
// Blending of a node's pixels over what is already drawn, as source and destination
// factors. The factor values are OpenGL's, so the GL renderer passes them straight on.

#include <cstdint>

namespace engine {

enum class BlendFactor : uint32_t {
  Zero = 0,
  One = 1,
  SrcColor = 0x0300,
  OneMinusSrcColor = 0x0301,
  SrcAlpha = 0x0302,
  OneMinusSrcAlpha = 0x0303,
  DstAlpha = 0x0304,
  OneMinusDstAlpha = 0x0305,
  DstColor = 0x0306,
  OneMinusDstColor = 0x0307,
};

struct BlendFunc {
  BlendFactor src = BlendFactor::One;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  // Normal blending of premultiplied colour (textures are premultiplied when loaded).
  static const BlendFunc ALPHA_PREMULTIPLIED;
  // Normal blending of straight (not premultiplied) colour.
  static const BlendFunc ALPHA_NON_PREMULTIPLIED;
  // Light adds up: glows, rays, ghosts.
  static const BlendFunc ADDITIVE;
  // Darkens by the colour underneath.
  static const BlendFunc MULTIPLY;
  static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::MULTIPLY{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

}  // namespace engine
