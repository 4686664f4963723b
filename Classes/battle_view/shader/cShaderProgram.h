#pragma once
// Switches sprites between the standard textured program and the content's effect
// programs: grey for what cannot be used now (the lower panel during a preview, locked
// tiles elsewhere), red fill for a preview unit about to lose HP. The shared programs are
// built once from "shader/*.vsh|fsh" and kept in the engine's program cache.

namespace engine {
class GLProgram;
class Node;
class Sprite;
}  // namespace engine

class cShaderProgram {
 public:
  static constexpr const char* kGrayScaleName = "shader_gray_scale_fx";
  static constexpr const char* kFillRedName = "shader_red_override_fx";

  // The node when it is a sprite and, when recursive, every sprite below it.
  static void applyGrayScale(engine::Node* node, bool recursive);
  static void applyFillColor(engine::Node* node, bool recursive);
  static void applyDefault(engine::Node* node, bool recursive);
  // A grey program of the sprite's own (not shared).
  static void toGrayGLP(engine::Sprite* sprite);

  // The cached program, built on first use; null when its files are missing.
  static engine::GLProgram* grayScale();
  static engine::GLProgram* fillRed();
};
