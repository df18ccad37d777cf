// morvex_help: writes the help page authors open from the host, the release's text and
// the version they are for, from the extension's own texts and the hand-written prose.
//
//   morvex_help PROSE_FOLDER EXAMPLES_FOLDER PICTURES_FOLDER OUTPUT_FOLDER
#include "editor/embedded_resources.h"
#include "editor/module.h"
#include "help/extension_texts.h"
#include "help/page.h"
#include "help/prose.h"

#include <exception>
#include <fstream>
#include <iostream>

namespace {

void writeFile(const std::filesystem::path &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::cerr << "usage: morvex_help PROSE_FOLDER EXAMPLES_FOLDER PICTURES_FOLDER OUTPUT_FOLDER\n";
    return 2;
  }
  using namespace morvex;
  try {
    editor::setModuleHandle(editor::embeddedResources());
    const help::ExtensionTexts texts = help::readExtensionTexts();
    const help::Prose prose = help::readProse(argv[1]);
    const std::filesystem::path output = argv[4];
    std::filesystem::create_directories(output);
    writeFile(output / "Morvex.html", help::buildPage(texts, prose, {argv[2], argv[3]}));
    writeFile(output / "Morvex-ReadMe.txt", help::buildReleaseText(texts, prose));
    writeFile(output / "version", texts.version + '\n');
  } catch (const std::exception &error) {
    std::cerr << "morvex_help: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
