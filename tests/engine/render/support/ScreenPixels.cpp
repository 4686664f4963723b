/*
 * Measures rendered frames for tests by comparing a region's pixels with reference pictures or
 * with a label's own glyphs. Node corners become boxes in window pixels, with y counted from the
 * bottom, while image rows run from the top. For pictures, each candidate is resampled over the
 * box, scored and ranked, and the best must win by a margin. For text, the label is drawn with
 * another string into a recording renderer and the recorded colours are compared with the frame.
 * World coordinates are used directly as frame pixels, so the frame must have one pixel per point.
 */
#include "ScreenPixels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace screen_pixels {

namespace {

// A box partly outside keeps the part inside: x -5 with width 20 becomes x 0 with width 15. One
// wholly outside gets a width or height of 0, never a negative one, so loops over it do nothing.
Box clipped(const engine::Image& frame, const Box& box) {
  const int x0 = std::max(0, box.x), y0 = std::max(0, box.y);
  const int x1 = std::min(frame.getWidth(), box.x + box.w), y1 = std::min(frame.getHeight(), box.y + box.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Takes y from the bottom and flips it to the stored row, so in a frame 750 high y 0 is row 749.
// There is no range check: callers clip first, and the pointer lasts only as long as the frame.
const uint8_t* pixel(const engine::Image& frame, int x, int y) {
  const int row = frame.getHeight() - 1 - y;
  return &frame.getPixels()[(static_cast<std::size_t>(row) * frame.getWidth() + x) * 4];
}

// Bilinear sample of a straight-alpha image at (u, v) in its pixels from the top left.
std::array<double, 4> sample(const engine::Image& image, double u, double v) {
  const int w = image.getWidth(), h = image.getHeight();
  // Pixel centres lie at halves, so u 2.0 becomes 1.5 and blends columns 1 and 2 equally. The
  // clamp repeats the border pixels outward.
  u = std::clamp(u - 0.5, 0.0, w - 1.0);
  v = std::clamp(v - 0.5, 0.0, h - 1.0);
  const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
  // On the last column or row the neighbour is the pixel itself, which keeps the read inside the
  // image.
  const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
  const double fx = u - x0, fy = v - y0;
  const auto& p = image.getPixels();
  auto px = [&](int x, int y, int c) { return static_cast<double>(p[(static_cast<std::size_t>(y) * w + x) * 4 + c]); };
  std::array<double, 4> out{};
  for (int c = 0; c < 4; ++c)
    out[c] = (px(x0, y0, c) * (1 - fx) + px(x1, y0, c) * fx) * (1 - fy) +
             (px(x0, y1, c) * (1 - fx) + px(x1, y1, c) * fx) * fy;
  return out;
}

// Straight alpha, whatever the image holds.
engine::Image straight(const engine::Image& image) {
  if (!image.hasPremultipliedAlpha()) return image;
  std::vector<uint8_t> pixels = image.getPixels();
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const int a = pixels[i + 3];
    // Undoes the multiplication by alpha: 100 at alpha 128 becomes 199. Rounding can push a value
    // past 255, hence the cap, and alpha 0 has no colour to recover and gives 0.
    for (int c = 0; c < 3; ++c) pixels[i + c] = a ? static_cast<uint8_t>(std::min(255, pixels[i + c] * 255 / a)) : 0;
  }
  engine::Image out;
  out.initWithRgba(image.getWidth(), image.getHeight(), std::move(pixels), false);
  return out;
}

// Every digit one up and one down, one digit fewer, one more.
std::vector<std::string> nearNumbers(const std::string& number) {
  // For "170" this gives 270, 070, 70, 180, 160, 10, 171, 179, 17 and 1700. Characters other than
  // digits stay in place, and repeated digits can produce the same text twice.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < number.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(number[i]))) continue;
    // Adding 9 modulo 10 is one step down, so 0 turns into 9 and no negative digit arises.
    for (int step : {1, 9}) {
      std::string other = number;
      other[i] = static_cast<char>('0' + (number[i] - '0' + step) % 10);
      out.push_back(other);
    }
    // A single character is not shortened, since that would leave an empty text.
    if (number.size() > 1) out.push_back(number.substr(0, i) + number.substr(i + 1));
  }
  out.push_back(number + "0");
  return out;
}

}  // namespace

Box boxOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
          static_cast<int>(std::lround(std::abs(b.x - a.x))), static_cast<int>(std::lround(std::abs(b.y - a.y)))};
}

// The part is given in fractions of the node's content size, measured from its bottom left before
// any mirroring. On a mirrored node the left half therefore lands on the right in the window.
Box boxOf(const engine::Node* node, const Part& part) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(part.x0 * size.width, part.y0 * size.height));
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(part.x1 * size.width, part.y1 * size.height));
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
          static_cast<int>(std::lround(std::abs(b.x - a.x))), static_cast<int>(std::lround(std::abs(b.y - a.y)))};
}

// Looks at the horizontal direction only, through all parent transforms, so a flip inherited from
// a parent counts and two flips cancel out.
bool isMirrored(const engine::Node* node) {
  const engine::Vec2 left = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 right = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, 0));
  return right.x < left.x;
}

// Keeps the fractions that boxOf rounds away.
engine::Rect worldRectOf(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
  const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The fraction is taken off each side and cut to whole pixels: 0.25 of a 100 by 50 box removes 25
// and 12, leaving 50 by 26. From 0.5 upward nothing is left.
Box inset(const Box& box, float fraction) {
  const int dx = static_cast<int>(box.w * fraction), dy = static_cast<int>(box.h * fraction);
  return {box.x + dx, box.y + dy, box.w - 2 * dx, box.h - 2 * dy};
}

Box centredBox(const engine::Vec2& centre, int w, int h) {
  return {static_cast<int>(centre.x) - w / 2, static_cast<int>(centre.y) - h / 2, w, h};
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.x << "," << box.y << " " << box.w << "x" << box.h << ")";
}

Rgb at(const engine::Image& frame, int x, int y) {
  // A point outside the frame gives a default Rgb instead of a read past the pixels.
  if (x < 0 || y < 0 || x >= frame.getWidth() || y >= frame.getHeight()) return {};
  const uint8_t* p = pixel(frame, x, y);
  return {p[0], p[1], p[2]};
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Gathers everything in one pass over the clipped box. All shares are of the box's pixels, except
// the grey one, which is of the lit pixels, so a dark background does not dilute it.
Stats statsOf(const engine::Image& frame, const Box& wanted) {
  const Box box = clipped(frame, wanted);
  std::set<uint32_t> fine, coarse;
  int bright = 0, red = 0, grey = 0, lit = 0, coloured = 0, total = 0;
  double light = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const uint8_t* p = pixel(frame, x, y);
      // Five bits a channel are kept, so shades that differ only slightly usually count as one
      // colour.
      fine.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      // The coarser count keeps four bits a channel and takes every second pixel of every second
      // row, starting at the clipped box's corner.
      if ((x - box.x) % 2 == 0 && (y - box.y) % 2 == 0)
        coarse.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
      bright += (p[0] > 160 || p[1] > 160 || p[2] > 160) ? 1 : 0;
      red += (p[0] > 120 && p[1] < 60 && p[2] < 60) ? 1 : 0;
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      lit += hi > 40 ? 1 : 0;
      // Grey means lit with channels at most 8 apart: (170, 165, 168) counts, (170, 150, 168) does
      // not.
      grey += (hi > 40 && hi - lo <= 8) ? 1 : 0;
      coloured += hi - lo > 24 ? 1 : 0;
      light += (p[0] + p[1] + p[2]) / 3.0;
      ++total;
    }
  // An empty box divides by 1 instead of 0, so its shares and mean light come out as 0.
  const double n = total ? total : 1;
  return {static_cast<int>(fine.size()),
          static_cast<int>(coarse.size()),
          bright / n,
          red / n,
          lit ? static_cast<double>(grey) / lit : 0,
          coloured / n,
          light / n};
}

namespace {

// Tests every step-th pixel both ways and returns the hits and the number tested; a 10 by 10 box
// with step 3 gives 16 samples. The step must be at least 1, or the loops do not advance.
std::pair<int, int> passing(const engine::Image& frame, const Box& wanted, const std::function<bool(const Rgb&)>& test,
                            int step) {
  const Box box = clipped(frame, wanted);
  int hits = 0, all = 0;
  for (int y = box.y; y < box.y + box.h; y += step)
    for (int x = box.x; x < box.x + box.w; x += step) {
      hits += test(at(frame, x, y)) ? 1 : 0;
      ++all;
    }
  return {hits, all};
}

}  // namespace

// Counts samples, not pixels: the result is not scaled up for a larger step.
int countWhere(const engine::Image& frame, const Box& box, const std::function<bool(const Rgb&)>& test, int step) {
  return passing(frame, box, test, step).first;
}

// Dividing by the samples taken keeps results for different steps comparable; a box outside the
// frame gives 0.
double shareWhere(const engine::Image& frame, const Box& box, const std::function<bool(const Rgb&)>& test, int step) {
  const auto [hits, all] = passing(frame, box, test, step);
  return all ? static_cast<double>(hits) / all : 0;
}

engine::Image loadArt(const std::string& file) {
  engine::Image image;
  const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
  // When the search finds no path, the name is tried as it stands. A failed read marks the test as
  // failed but does not stop it, so callers still get an image.
  if (!image.initWithFile(path.empty() ? file : path, false)) ADD_FAILURE() << "cannot read " << file;
  return image;
}

double likeness(const engine::Image& frame, const Box& wanted, const engine::Image& reference, bool mirrored) {
  const Box box = clipped(frame, wanted);
  // A region off the frame or an empty reference scores 0; the checks on the wanted size also
  // guard the divisions below.
  if (box.w <= 0 || box.h <= 0 || reference.isEmpty() || wanted.w <= 0 || wanted.h <= 0) return 0;
  const engine::Image ref = straight(reference);
  double difference = 0;
  int counted = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      // Positions are relative to the wanted box, not the clipped one, so a region half off the
      // frame is compared with the matching half of the picture. With x 100, width 200 and a
      // picture 50 wide, the first pixel reads u 0.125, or 49.875 when mirrored.
      double u = (x + 0.5 - wanted.x) / wanted.w * ref.getWidth();
      if (mirrored) u = ref.getWidth() - u;
      // Turns the frame's upward y into the picture's downward v; the box's top row reads near v
      // 0.
      const double v = (wanted.y + wanted.h - (y + 0.5)) / wanted.h * ref.getHeight();
      const auto r = sample(ref, u, v);
      // Where the picture lets the background through, the frame cannot be expected to match, so
      // only nearly opaque pixels count.
      if (r[3] < 230) continue;
      const uint8_t* p = pixel(frame, x, y);
      difference += (std::abs(p[0] - r[0]) + std::abs(p[1] - r[1]) + std::abs(p[2] - r[2])) / 3.0;
      ++counted;
    }
  // One minus the mean channel difference over 255: an average of 51 gives 0.8. If no pixel was
  // opaque enough, the score is 0 rather than a perfect match.
  return counted ? 1.0 - difference / counted / 255.0 : 0;
}

engine::Image partOf(const engine::Image& picture, const Part& part) {
  const int w = picture.getWidth(), h = picture.getHeight();
  const int x0 = std::clamp(static_cast<int>(part.x0 * w), 0, w), x1 = std::clamp(static_cast<int>(part.x1 * w), x0, w);
  // The part's y runs upward and the rows downward, so the upper bound gives the first row: 0.5 to
  // 1 of a picture 100 high is rows 0 to 49. Clamping the end to the start keeps the sizes from
  // going negative.
  const int y0 = std::clamp(static_cast<int>((1 - part.y1) * h), 0, h);
  const int y1 = std::clamp(static_cast<int>((1 - part.y0) * h), y0, h);
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
  const auto& source = picture.getPixels();
  for (int y = y0; y < y1; ++y) {
    const auto row = source.begin() + (static_cast<std::ptrdiff_t>(y) * w + x0) * 4;
    pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(x1 - x0) * 4);
  }
  engine::Image out;
  // The alpha flag goes along with the copied bytes, since likeness relies on it to convert them.
  // An empty part returns an image that was never given pixels.
  if (x1 > x0 && y1 > y0) out.initWithRgba(x1 - x0, y1 - y0, std::move(pixels), picture.hasPremultipliedAlpha());
  return out;
}

double likeness(const engine::Image& frame, const engine::Node* node, const engine::Image& reference,
                const Part& part) {
  // The box and the reference are cut by the same part in the node's own directions; the mirror
  // flag then flips the cut picture to match the window.
  return likeness(frame, boxOf(node, part), partOf(reference, part), isMirrored(node));
}

std::vector<Candidate> picturesIn(const std::string& folder) {
  std::vector<Candidate> all;
  std::error_code error;
  // With the error code, a missing folder yields no entries instead of throwing, and the check
  // after the loop reports it. The order of the entries is not specified.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".png" && extension != ".jpg") continue;
    all.push_back({entry.path().stem().string(), loadArt(entry.path().string())});
  }
  if (all.empty()) ADD_FAILURE() << "no pictures in " << folder;
  return all;
}

std::vector<Candidate> picturesOf(const std::vector<std::string>& files) {
  std::vector<Candidate> all;
  // The name is the file's stem, so "art/sword.png" is expected as "sword".
  for (const std::string& file : files) all.push_back({std::filesystem::path(file).stem().string(), loadArt(file)});
  return all;
}

Ranking rank(const engine::Image& frame, const Box& box, const std::vector<Candidate>& candidates, bool mirrored) {
  Ranking ranking;
  for (const Candidate& c : candidates) ranking.scores.emplace_back(c.name, likeness(frame, box, c.picture, mirrored));
  // Best first; the stable sort leaves candidates with equal scores in the order they were given.
  std::stable_sort(ranking.scores.begin(), ranking.scores.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // Gives the ranking a first entry even without candidates; its empty name and score of 0 can
  // then be read and printed.
  if (ranking.scores.empty()) ranking.scores.emplace_back("", 0);
  return ranking;
}

std::ostream& operator<<(std::ostream& out, const Ranking& ranking) {
  for (std::size_t i = 0; i < ranking.scores.size() && i < 4; ++i)
    out << (i ? ", " : "") << ranking.scores[i].first << " " << ranking.scores[i].second;
  return out;
}

::testing::AssertionResult showsPicture(const engine::Image& frame, const Box& box,
                                        const std::vector<Candidate>& candidates, const std::string& expected,
                                        double margin, bool mirrored) {
  const Ranking ranking = rank(frame, box, candidates, mirrored);
  // The runner-up must differ from the region clearly more than the best does.
  const bool clear =
      ranking.scores.size() < 2 || (1 - ranking.scores[1].second) >= margin * (1 - ranking.scores[0].second);
  if (ranking.best() == expected && clear) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the region " << box << " should show " << expected << " but looks like "
                                       << ranking;
}

::testing::AssertionResult showsPicture(const engine::Image& frame, const engine::Node* node,
                                        const std::vector<Candidate>& candidates, const std::string& expected,
                                        double margin, const Part& part) {
  std::vector<Candidate> parts;
  // Each candidate is cut to the same part as the node, so the scores compare like with like.
  for (const Candidate& c : candidates) parts.push_back({c.name, partOf(c.picture, part)});
  return showsPicture(frame, boxOf(node, part), parts, expected, margin, isMirrored(node));
}

namespace {

// Draws what a node submits into a cover map of window pixels: the alpha its textured quads
// leave (axis-aligned quads, as labels draw them), for the glyphs of a label.
class CoverRenderer : public engine::Renderer {
 public:
  struct Piece {
    // Always has its minimum at the left bottom, even for a flipped quad; the texture coordinates
    // are swapped to suit.
    engine::Rect world;
    float u0, v0, u1, v1;  // texture coordinates at the world rectangle's left-top and right-bottom
    engine::Image image;   // straight alpha
    engine::Color4B tint;  // the quad's colour, opacity included
  };
  void beginFrame(const engine::FrameInfo&) override {}
  void drawQuad(const engine::QuadCommand& command) override {
    // Quads without a readable texture are left out, so plain coloured ones add no cover.
    const auto* texture = dynamic_cast<const engine::Texture2D*>(command.texture);
    if (!texture || texture->getImage().isEmpty()) return;
    const engine::Vec2 bl = engine::worldPosition(command, command.quad.bottomLeft);
    const engine::Vec2 tr = engine::worldPosition(command, command.quad.topRight);
    const bool flipX = bl.x > tr.x, flipY = bl.y > tr.y;
    Piece piece{engine::Rect(std::min(bl.x, tr.x), std::min(bl.y, tr.y), std::abs(tr.x - bl.x), std::abs(tr.y - bl.y)),
                command.quad.topLeft.texCoords.u,
                command.quad.topLeft.texCoords.v,
                command.quad.bottomRight.texCoords.u,
                command.quad.bottomRight.texCoords.v,
                straight(texture->getImage()),
                command.quad.bottomLeft.color};
    // A mirrored quad has its corners the other way round. Swapping the coordinates keeps u0 at
    // the left edge and v0 at the top, as colourAt expects.
    if (flipX) std::swap(piece.u0, piece.u1);
    if (flipY) std::swap(piece.v0, piece.v1);
    pieces.push_back(std::move(piece));
  }
  // Polygons and clips are ignored, so glyphs count as covering even where a clip would hide them
  // in the window.
  void drawPolygon(const engine::PolygonCommand&) override {}
  void beginStencil(const engine::StencilClipCommand&) override {}
  void beginClippedContent() override {}
  void endStencilClip() override {}
  void pushScissor(const engine::Rect&) override {}
  void popScissor() override {}
  void endFrame() override {}
  bool saveScreenshot(const std::string&) override { return false; }

  // The window box all pieces cover.
  Box bounds() const {
    if (pieces.empty()) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Piece& p : pieces) {
      x0 = std::min(x0, p.world.getMinX()), y0 = std::min(y0, p.world.getMinY());
      x1 = std::max(x1, p.world.getMaxX()), y1 = std::max(y1, p.world.getMaxY());
    }
    // Rounds outward so that partly covered pixels are included: 10.4 to 20.6 gives x 10 and width
    // 11.
    return {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
            static_cast<int>(std::ceil(x1) - std::floor(x0)), static_cast<int>(std::ceil(y1) - std::floor(y0))};
  }
  // The colour and cover (alpha 0..1) the pieces leave at the centre of a window pixel, the
  // later over the earlier.
  std::array<double, 4> colourAt(int x, int y) const {
    const double cx = x + 0.5, cy = y + 0.5;
    std::array<double, 4> out{};
    for (const Piece& p : pieces) {
      // The far edges are excluded, so a pixel centre on the border of two adjoining quads is
      // counted once. A quad with no width or height never passes, which also protects the
      // divisions below.
      if (cx < p.world.getMinX() || cx >= p.world.getMaxX() || cy < p.world.getMinY() || cy >= p.world.getMaxY())
        continue;
      const double fx = (cx - p.world.getMinX()) / p.world.size.width;
      const double fy = (p.world.getMaxY() - cy) / p.world.size.height;
      const double u = (p.u0 + (p.u1 - p.u0) * fx) * p.image.getWidth();
      const double v = (p.v0 + (p.v1 - p.v0) * fy) * p.image.getHeight();
      const auto texel = sample(p.image, u, v);
      const double a = texel[3] / 255.0 * p.tint.a / 255.0;
      const double tint[3] = {p.tint.r / 255.0, p.tint.g / 255.0, p.tint.b / 255.0};
      // The sum is kept multiplied by alpha while the pieces are laid over each other, and divided
      // by the cover at the end. White at half cover is held as 127.5 and comes out as 255 with
      // cover 0.5.
      for (int c = 0; c < 3; ++c) out[c] = texel[c] * tint[c] * a + out[c] * (1 - a);
      out[3] = a + out[3] * (1 - a);
    }
    if (out[3] > 0)
      for (int c = 0; c < 3; ++c) out[c] /= out[3];
    return out;
  }

  // In the order drawn, which colourAt needs to put later pieces over earlier ones.
  std::vector<Piece> pieces;
};

}  // namespace

double textLikeness(const engine::Image& frame, engine::Label* label, const std::string& text) {
  if (!label) return 0;
  const std::string shown = label->getString();
  label->setString(text);
  // Builds the glyph texture now, so the draw below submits quads for the new text and not the old
  // one.
  label->renderTextTexture();
  CoverRenderer glyphs;
  label->draw(glyphs, label->getNodeToWorldTransform());
  // The label gets its own text back before any return below; the pieces keep their own images, so
  // the comparison does not need the label any more.
  label->setString(shown);
  const Box box = clipped(frame, glyphs.bounds());
  if (box.w <= 0 || box.h <= 0) return 0;
  // How much drawing the text again over the frame would change it, per pixel of cover: nothing
  // where the frame shows that text already, its glyphs' colours where it shows another.
  double change = 0, cover = 0;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const auto glyph = glyphs.colourAt(x, y);
      if (glyph[3] <= 0) continue;
      const uint8_t* p = pixel(frame, x, y);
      const double off = (std::abs(p[0] - glyph[0]) + std::abs(p[1] - glyph[1]) + std::abs(p[2] - glyph[2])) / 3.0;
      // Weighted by cover, so a glyph's faint edge pixels count for less than its solid strokes.
      change += glyph[3] * off;
      cover += glyph[3];
    }
  // An average difference of 25.5 per unit of cover gives 0.9. A text that leaves no cover, such
  // as one made of blanks, scores 0.
  return cover > 0 ? 1.0 - change / cover / 255.0 : 0;
}

::testing::AssertionResult showsText(const engine::Image& frame, engine::Label* label, const std::string& expected,
                                     std::vector<std::string> others) {
  if (!label) return ::testing::AssertionFailure() << "no label to show " << expected;
  // Without rivals from the caller, the near numbers of the expected text are used; a text without
  // digits then gets only itself with a 0 added.
  if (others.empty()) others = nearNumbers(expected);
  const double score = textLikeness(frame, label, expected);
  std::ostringstream failure;
  if (score < 0.85) failure << "\"" << expected << "\" matches only " << score << "; ";
  for (const std::string& other : others) {
    // The expected text would always tie with itself and fail the comparison.
    if (other == expected) continue;
    // Another text must leave clearly more of its glyphs unmatched.
    const double rival = textLikeness(frame, label, other);
    // At a score of 0.95 the miss is 0.05, so a rival must miss by at least 0.085 and score 0.915
    // or less. The added 0.01 still demands a difference when the expected text matches perfectly.
    if (1 - rival < 1.5 * (1 - score) + 0.01)
      failure << "\"" << other << "\" matches " << rival << " beside \"" << expected << "\" " << score << "; ";
  }
  // Problems are collected rather than returned at the first one, so the message lists every rival
  // that came too close.
  if (failure.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the label " << label->getName() << " at " << boxOf(label) << ": "
                                       << failure.str();
}

}  // namespace screen_pixels
