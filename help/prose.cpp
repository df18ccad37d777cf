// Reading the hand-written texts and replacing their tokens by the extension's texts.
#include "help/prose.h"

#include "help/html.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace morvex::help {
namespace {

// Splits `text` into blocks headed by "== KEY" lines; lines before the first are ignored
// when blank, an error otherwise.
std::map<std::string, std::string> readBlocks(const std::string &text, const std::string &name) {
  // Text before the first "== " line may be blank or "#" lines only. Inside a block, "#" lines are
  // kept as text. Each line is stored with "\n", so a block's text ends with a newline. The key is
  // everything after "== ".
  std::map<std::string, std::string> blocks;
  std::string *current = nullptr;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("== ")) {
      const std::string key = line.substr(3);
      if (blocks.count(key) != 0) {
        throw std::runtime_error(name + ": \"" + key + "\" is described twice");
      }
      // Inserting into a std::map does not move its existing nodes, so `current` stays valid while
      // later blocks are added.
      current = &blocks[key];
    } else if (current != nullptr) {
      *current += line + '\n';
    } else if (!line.empty() && !line.starts_with("#")) {
      throw std::runtime_error(name + ": text before the first block");
    }
  }
  return blocks;
}

std::vector<std::string> words(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    out.push_back(word);
  }
  return out;
}

// std::stoi throws for text that is not a number or is out of range. The `used` check also rejects
// trailing characters: "12a" would otherwise give 12.
int number(const std::string &word) {
  std::size_t used = 0;
  const int value = std::stoi(word, &used);
  if (used != word.size()) {
    throw std::invalid_argument(word);
  }
  return value;
}

EventKind kindNamed(const std::string &word) {
  for (const EventKind kind : {EventKind::condition, EventKind::action, EventKind::expression}) {
    if (word == kindName(kind)) {
      return kind;
    }
  }
  throw std::runtime_error("\"" + word + "\" is no kind of routine");
}

// The vectors are stored by code, so the number indexes them directly after a range check.
const Entry &entryNamed(const ExtensionTexts &texts, const std::string &kind,
                        const std::string &code) {
  const std::vector<Entry> &entries = texts.of(kindNamed(kind));
  const int index = number(code);
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
    throw std::runtime_error("there is no " + kind + ' ' + code);
  }
  return entries[static_cast<std::size_t>(index)];
}

std::string joinPath(const std::vector<std::string> &path, const char *separator) {
  std::string out;
  for (const std::string &item : path) {
    out += (out.empty() ? "" : separator) + item;
  }
  return out;
}

// One token's replacement.
std::string expandToken(const std::vector<std::string> &token, const ExtensionTexts &texts,
                        bool html, const std::filesystem::path &pictures) {
  const std::string &verb = token.at(0);
  const auto plain = [&](const std::string &text, const char *element) {
    return html ? std::string("<") + element + '>' + escape(text) + "</" + element + '>' : text;
  };
  if (verb == "name" && token.size() == 1) {
    return html ? escape(texts.name) : texts.name;
  }
  if (verb == "description" && token.size() == 1) {
    return html ? escape(texts.description) : texts.description;
  }
  if (verb == "version" && token.size() == 1) {
    return texts.version;
  }
  // For example, [[action 3]] gives a link to "#action-3" that shows the action's short name.
  if ((verb == "condition" || verb == "action" || verb == "expression") && token.size() == 2) {
    const Entry &entry = entryNamed(texts, verb, token[1]);
    if (!html) {
      return shortName(entry);
    }
    return "<a href=\"#" + anchorOf(entry.kind, entry.code) + "\"><code>" +
           escape(shortName(entry)) + "</code></a>";
  }
  // "menu" gives the entry's full path. "submenu" drops the item itself, keeping the menus that
  // lead to it. For example, {"Functions", "Call"} gives "Functions > Call" or "Functions". An
  // empty result throws.
  if ((verb == "menu" || verb == "submenu") && token.size() == 3) {
    const Entry &entry = entryNamed(texts, token[1], token[2]);
    std::vector<std::string> path = entry.menuPath;
    if (verb == "submenu" && !path.empty()) {
      path.pop_back();
    }
    if (path.empty()) {
      throw std::runtime_error(token[1] + ' ' + token[2] + " is in no " + verb);
    }
    return plain(joinPath(path, " > "), "b");
  }
  if (verb == "prompt" && token.size() == 4) {
    const Entry &entry = entryNamed(texts, token[1], token[2]);
    // For example, [[prompt action 3 0]] gives the prompt of that action's parameter 0. at()
    // throws std::out_of_range for a missing parameter.
    return plain(entry.parameters.at(static_cast<std::size_t>(number(token[3]))).prompt, "q");
  }
  if ((verb == "control" && token.size() == 3) || (verb == "caption" && token.size() == 2)) {
    // Dialogs and controls are named by number. [[caption N]] reads control 0, where readDialog
    // stores the caption.
    const int control = verb == "caption" ? 0 : number(token[2]);
    const auto found = texts.dialogTexts.find({number(token[1]), control});
    if (found == texts.dialogTexts.end()) {
      throw std::runtime_error("dialog " + token[1] + " has no text " + std::to_string(control));
    }
    return plain(found->second, "b");
  }
  if (verb == "message" && token.size() == 2) {
    return plain(texts.messages.at(token[1]), "q");
  }
  if (verb == "error" && token.size() == 2) {
    // number() makes a code that is not a number throw. The anchor uses the token's text as
    // written.
    const std::string text = "error " + std::to_string(number(token[1]));
    return html ? "<a href=\"#error-" + token[1] + "\">" + text + "</a>" : text;
  }
  // Pictures exist only in HTML mode; in plain mode this token reaches the unknown-token error.
  // The result is a data: address for use in an src attribute.
  if (verb == "picture" && token.size() == 2 && html) {
    return "data:image/png;base64," + base64(readFile(pictures / (token[1] + ".png")));
  }
  throw std::runtime_error("unknown token [[" + joinPath(token, " ") + "]]");
}

} // namespace

std::string readFile(const std::filesystem::path &path) {
  // Opened in binary mode, so bytes, line endings included, come back unchanged.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot read " + path.string());
  }
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string routineKey(EventKind kind, int code) {
  return std::string(kindName(kind)) + ' ' + std::to_string(code);
}

std::string anchorOf(EventKind kind, int code) {
  return std::string(kindName(kind)) + '-' + std::to_string(code);
}

// Drops a leading "%o: " and replaces each "%" followed by a digit with "...". Any other "%o"
// stays. For example, "%o: On Function %0" gives "On Function ...".
std::string shortName(const Entry &entry) {
  std::string_view display = entry.display;
  if (display.starts_with("%o: ")) {
    display.remove_prefix(4);
  }
  std::string out;
  for (std::size_t i = 0; i < display.size(); ++i) {
    if (display[i] == '%' && i + 1 < display.size() && display[i + 1] >= '0' &&
        display[i + 1] <= '9') {
      out += "...";
      ++i;
    } else {
      out += display[i];
    }
  }
  return out;
}

// In a routine block, each "errors:" line adds its codes to the routine's error list. Every other
// line becomes part of the description's HTML. Keys of errors.txt must be numbers, or number()
// throws.
Prose readProse(const std::filesystem::path &folder) {
  Prose prose;
  prose.page = readFile(folder / "page.html");
  prose.releaseText = readFile(folder / "release.txt");
  for (const auto &[key, text] : readBlocks(readFile(folder / "routines.txt"), "routines.txt")) {
    RoutineProse routine;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("errors:")) {
        for (const std::string &code : words(line.substr(7))) {
          routine.errors.push_back(number(code));
        }
      } else {
        routine.html += line + '\n';
      }
    }
    prose.routines[key] = routine;
  }
  for (const auto &[key, text] : readBlocks(readFile(folder / "errors.txt"), "errors.txt")) {
    prose.errors[number(key)] = text;
  }
  return prose;
}

// Text between tokens is copied unchanged. The search goes on after each "]]", so a replacement is
// never scanned again. For example, "A [[name]] B" gives "A ", the name, then " B". An unclosed
// token throws and quotes up to 40 characters of it.
std::string expandTokens(const std::string &text, const ExtensionTexts &texts, bool html,
                         const std::filesystem::path &pictures) {
  std::string out;
  std::size_t done = 0;
  for (std::size_t open = text.find("[["); open != std::string::npos;
       open = text.find("[[", done)) {
    const std::size_t close = text.find("]]", open);
    if (close == std::string::npos) {
      throw std::runtime_error("a token is not closed: " + text.substr(open, 40));
    }
    out += text.substr(done, open - done);
    out += expandToken(words(text.substr(open + 2, close - open - 2)), texts, html, pictures);
    done = close + 2;
  }
  return out + text.substr(done);
}

} // namespace morvex::help
