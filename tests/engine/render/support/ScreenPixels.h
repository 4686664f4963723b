#pragma once
// Checks of offscreen frames by what they show. A frame is the renderer's read-back
// (rows from the top, window pixels); regions are in window pixels with the origin at
// the bottom left, as the scene's world space is at a design size equal to the window.
//
//  - statistics of a region (colours, light), for what has no reference to compare with;
//  - likeness of a region to a reference picture (a content file the generators wrote,
//    scaled to the region), and which of several candidates a region shows;
//  - the text a label's place shows: candidates are drawn in the label's own style and
//    the one whose glyphs line up with the frame's ink wins.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace screen_pixels {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;  // window pixels, origin bottom-left
};
struct Rgb {
  int r = 0, g = 0, b = 0;
};

// A part of a node's content rectangle or of a picture, in fractions of its size from the
// bottom left (the whole by default).
struct Part {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// The node's content rectangle through its world transform (no rotation), or a part of it.
Box boxOf(const engine::Node* node);
Box boxOf(const engine::Node* node, const Part& part);
// Whether the node's world transform flips it left to right (a negative scale on the way).
bool isMirrored(const engine::Node* node);
// The same rectangle in world units, for checks of where nodes stand against each other.
engine::Rect worldRectOf(const engine::Node* node);
// The middle of a box, `fraction` of its width and height cut off on each side.
Box inset(const Box& box, float fraction);
Box centredBox(const engine::Vec2& centre, int w, int h);
std::ostream& operator<<(std::ostream& out, const Box& box);

Rgb at(const engine::Image& frame, int x, int y);
inline Rgb at(const engine::Image& frame, const engine::Vec2& p) {
  return at(frame, static_cast<int>(p.x), static_cast<int>(p.y));
}
std::ostream& operator<<(std::ostream& out, const Rgb& c);

struct Stats {
  int distinctColours = 0;   // colours in steps of 8 per channel, every pixel
  int coarseColours = 0;     // colours in steps of 16 per channel, every other pixel and row
  double brightShare = 0;    // pixels brighter than 160 on some channel
  double redShare = 0;       // pixels clearly red
  double greyShare = 0;      // among the pixels not dark, those whose channels agree within 8
  double colouredShare = 0;  // pixels whose channels spread more than 24 (not grey)
  double meanLight = 0;      // the mean of the channels' mean, 0..255
};
// Over the part of the box inside the frame.
Stats statsOf(const engine::Image& frame, const Box& box);
inline Stats statsOf(const engine::Image& frame, const engine::Node* node) { return statsOf(frame, boxOf(node)); }

// The pixels of the box (inside the frame; every `step`-th pixel and row) that pass `test`:
// how many, and their share.
int countWhere(const engine::Image& frame, const Box& box, const std::function<bool(const Rgb&)>& test, int step = 1);
double shareWhere(const engine::Image& frame, const Box& box, const std::function<bool(const Rgb&)>& test,
                  int step = 1);

// A content file (below the resource search paths, or a full path), straight alpha.
engine::Image loadArt(const std::string& file);

// How much the region looks like `reference` stretched over it, over the reference's opaque
// pixels: 1 - the mean channel difference / 255 (1 for the same picture). `mirrored` flips
// the reference left to right first.
double likeness(const engine::Image& frame, const Box& box, const engine::Image& reference, bool mirrored = false);

// The part of a picture (a content file's, rows from the top).
engine::Image partOf(const engine::Image& picture, const Part& part);
// How much the part of `node` the frame shows looks like the same part of `reference`, the
// node's mirroring followed.
double likeness(const engine::Image& frame, const engine::Node* node, const engine::Image& reference,
                const Part& part = {});

struct Candidate {
  std::string name;
  engine::Image picture;
};
struct Ranking {
  std::vector<std::pair<std::string, double>> scores;  // best first
  const std::string& best() const { return scores.front().first; }
};
// Every picture of a folder (a full path), each named by its file name without extension.
std::vector<Candidate> picturesIn(const std::string& folder);
// The pictures of these content files, named the same way.
std::vector<Candidate> picturesOf(const std::vector<std::string>& files);

Ranking rank(const engine::Image& frame, const Box& box, const std::vector<Candidate>& candidates,
             bool mirrored = false);
std::ostream& operator<<(std::ostream& out, const Ranking& ranking);

// Passes when `expected` is the candidate the region looks most like, and the runner-up differs
// from the region `margin` times as much as it does; the message lists the scores.
::testing::AssertionResult showsPicture(const engine::Image& frame, const Box& box,
                                        const std::vector<Candidate>& candidates, const std::string& expected,
                                        double margin = 1.3, bool mirrored = false);
// The same over the part of `node` the frame shows, each candidate's same part compared and
// the node's mirroring followed.
::testing::AssertionResult showsPicture(const engine::Image& frame, const engine::Node* node,
                                        const std::vector<Candidate>& candidates, const std::string& expected,
                                        double margin = 1.3, const Part& part = {});

// How well `text`, drawn in `label`'s style (its font or bitmap font, size, box, alignment,
// colours and transform; its string is set for the drawing and put back), matches the frame in
// the label's place: 1 - the mean difference between the frame and the glyphs' colours over
// their cover / 255. Drawing the text the frame shows there changes nothing (1); another text
// puts glyph colours where the frame has none.
double textLikeness(const engine::Image& frame, engine::Label* label, const std::string& text);

// Passes when `expected` matches the label's place closely (above 0.85) and every other of
// `others` leaves clearly more unmatched. For a number with no `others`, they are the number with
// each digit one up and one down, one digit fewer and one more. A text that only adds to the
// end of a left-aligned expected one is not told apart from it.
::testing::AssertionResult showsText(const engine::Image& frame, engine::Label* label, const std::string& expected,
                                     std::vector<std::string> others = {});

}  // namespace screen_pixels
