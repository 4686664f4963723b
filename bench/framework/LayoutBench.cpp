// Loading and building a large screen layout: 40 panels of 25 widgets each (images,
// nine-patches, texts with text references, buttons, data values), with clones and
// the layout-target blend, from the XML text to the finished node tree.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/testing/TestDriver.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/services/cFont.h"

namespace {

// Panel and round numbers go into the names and keys, so none repeats between panels: panel 3,
// round 2 gives icon3_2, text3_2 and value3_2.
std::string largeLayout(int panels) {
  std::string xml = "<scene width=\"1334\" height=\"750\">\n";
  xml += "<node target=\"ar_3_2\">";
  for (int i = 0; i < 50; ++i) xml += "<data key=\"pos" + std::to_string(i) + "\" val=\"10,20\"/>";
  // Same keys as the first target, pos0 to pos49, with other values.
  xml += "</node><node target=\"ar_16_9\">";
  for (int i = 0; i < 50; ++i) xml += "<data key=\"pos" + std::to_string(i) + "\" val=\"30,40\"/>";
  xml += "</node>\n";
  for (int p = 0; p < panels; ++p) {
    const std::string id = std::to_string(p);
    xml += "<node name=\"panel" + id + "\" x=\"@left\" y=\"" + id + "\" anchor=\"0.5\">";
    xml += "<scale9Sprite name=\"frame" + id + "\" image=\"General_Popup/BG_popup.png\" width=\"300\" height=\"200\"/>";
    for (int w = 0; w < 8; ++w) {
      const std::string name = id + "_" + std::to_string(w);
      xml += "<image name=\"icon" + name + "\" image=\"CharacterDetail/card.png\" x=\"" + std::to_string(w * 30) +
             "\" color=\"255,200,100\"/>";
      xml += "<text name=\"text" + name + "\" value=\"#OK\" font=\"Bree Serif\" font-size=\"20\" outline=\"2\"/>";
      xml += "<data key=\"value" + name + "\" val=\"" + std::to_string(w) + "\"/>";
    }
    xml += "<button name=\"button" + id + "\" image=\"General_Popup/yesno_button.png\" effect=\"scale-up\"/>";
    xml += "</node>\n";
    // Panels 0, 10, 20 and so on get a clone, four for 40 panels, placed after the panel it names.
    if (p % 10 == 0) xml += "<clone name=\"copy" + id + "\" clone-target=\"panel" + id + "\"/>\n";
  }
  // The key behind the panels' @left comes last, after every panel that refers to it.
  xml += "<data key=\"left\" val=\"40\"/>\n</scene>\n";
  return xml;
}

void BM_BuildLargeLayout(benchmark::State& state) {
  engine::TestDriver driver;
  engine::FileUtils::getInstance()->setContentRoot(QUELLMOOR_RESOURCES_DIR);
  cFont::sharedFont()->clear();
  cFont::sharedFont()->registerGameFonts();
  auto* loader = WidgetLoader::Singleton();
  loader->setResourcesBasePath("image");
  const std::string xml = largeLayout(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::RefPtr<engine::Node> root(loader->fromXml(xml, nullptr, true));
    benchmark::DoNotOptimize(root.get());
    state.PauseTiming();
    // The loader and the key store are singletons and each pass loads the same names, so both are
    // emptied between passes with the clock stopped. root leaves scope after the clock resumes, so
    // dropping that reference is timed.
    loader->clear();
    KeyValManager::Singleton()->reset();
    state.ResumeTiming();
  }
  // Each panel holds 1 + 8 * 3 + 1 = 26 elements, so 40 panels count as 1040 items a pass; clones
  // and the data outside the panels are left out.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 26);
}
BENCHMARK(BM_BuildLargeLayout)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
