/*
 * Swaps the shader program on the sprites of a node tree. The shared effects are looked up by name
 * in the engine's cache and built from a .vsh and .fsh pair on a miss, then a queue walk sets them
 * on the sprites. When a build yields no program, the effect calls leave the nodes as they were.
 */
#include "battle_view/shader/cShaderProgram.h"

#include <deque>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Sprite.h"

namespace {

engine::GLProgram* buildFromFiles(const char* stem) {
  const std::string base = std::string("shader/") + stem;
  engine::GLProgram* program = engine::GLProgram::createWithFilenames(base + ".vsh", base + ".fsh");
  if (!program) return nullptr;
  // Uniform locations exist only once the program is linked, so this order matters.
  program->link();
  program->updateUniforms();
  return program;
}

engine::GLProgram* cached(const char* name, const char* stem) {
  engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
  if (engine::GLProgram* program = cache->getGLProgram(name)) return program;
  engine::GLProgram* program = buildFromFiles(stem);
  // A failed build is not stored, so the next request tries the files again.
  if (program) cache->addGLProgram(program, name);
  return program;
}

// Breadth first, as the effect should reach nearer sprites first when a walk is cut short.
void setOnSprites(engine::Node* node, bool recursive, engine::GLProgram* program) {
  if (!node) return;
  std::deque<engine::Node*> queue{node};
  while (!queue.empty()) {
    engine::Node* current = queue.front();
    queue.pop_front();
    // Nodes that are not sprites keep their program, but a recursive walk still goes through them
    // to their children.
    if (dynamic_cast<engine::Sprite*>(current)) current->setGLProgram(program);
    if (!recursive) break;
    for (engine::Node* child : current->getChildren()) queue.push_back(child);
  }
}

}  // namespace

engine::GLProgram* cShaderProgram::grayScale() { return cached(kGrayScaleName, "gray"); }
engine::GLProgram* cShaderProgram::fillRed() { return cached(kFillRedName, "fillRed"); }

void cShaderProgram::applyGrayScale(engine::Node* node, bool recursive) {
  if (engine::GLProgram* program = grayScale()) setOnSprites(node, recursive, program);
}

void cShaderProgram::applyFillColor(engine::Node* node, bool recursive) {
  if (engine::GLProgram* program = fillRed()) setOnSprites(node, recursive, program);
}

void cShaderProgram::applyDefault(engine::Node* node, bool recursive) {
  setOnSprites(node, recursive, engine::GLProgramCache::getInstance()->getDefaultProgram());
}

void cShaderProgram::toGrayGLP(engine::Sprite* sprite) {
  if (!sprite) return;
  // Goes around the cache, so each call builds and links another program.
  if (engine::GLProgram* program = buildFromFiles("gray")) sprite->setGLProgram(program);
}
