// Turning an event sheet into the page's picture of its event lines: comments become the
// notes, "*" lines the conditions and "->" lines the actions of each event line.
#include "help/examples.h"

#include "help/html.h"

#include "editor/resource_ids.h"

#include <cctype>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace morvex::help {
namespace {

struct EventLineText {
  std::string note; // the comment above it
  std::vector<std::string> conditions;
  std::vector<std::string> actions;
};

// Strips only spaces and tabs from both ends. A line made only of them gives an empty string, so
// `last` is computed only once a non-blank character is known to exist. For example, "  * x \t"
// gives "* x".
std::string trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The line without a comment that follows its statement (a "#" outside string literals).
std::string withoutComment(const std::string &line) {
  // Each double quote flips `quoted`, so a "#" between quotes stays part of the statement. For
  // example, `-> Say "a#b" # greet` gives `-> Say "a#b"`.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return trim(line.substr(0, i));
    }
  }
  return trim(line);
}

// The text of a comment line; empty for a rule made of dashes.
std::string commentText(const std::string &line) {
  // The caller passes only lines that start with "#", so dropping the first character removes it.
  // A lone "#" and a rule such as "# ----" both give an empty text. readComment takes an empty
  // text as a paragraph break in the header and as nothing in a note.
  const std::string text = trim(std::string_view(line).substr(1));
  return text.find_first_not_of('-') == std::string::npos ? std::string() : text;
}

// Reads one sheet into a title, an introduction, objects and event lines, then writes them as one
// HTML section. Its state only grows, so each sheet needs a fresh writer, which exampleHtml
// provides.
class ExampleWriter {
public:
  explicit ExampleWriter(const ExtensionTexts &texts) : texts_(texts) {}

  // The whole sheet is read before any HTML is written. Objects are therefore always written
  // before the event lines, whatever their places in the sheet.
  std::string write(const std::string &id, const std::string &sheet, const std::string &output) {
    std::istringstream in(sheet);
    std::string line;
    while (std::getline(in, line)) {
      read(trim(line));
    }
    std::string html = "<section class=\"example\" id=\"" + id + "\">\n";
    html += "<h3>" + escape(title_) + "</h3>\n";
    if (!introduction_.empty()) {
      // The introduction begins after ": " in mid-sentence, so its first letter is raised. For
      // example, "Loops: counts to ten." gives "Counts to ten.".
      introduction_[0] =
          static_cast<char>(std::toupper(static_cast<unsigned char>(introduction_[0])));
      html += "<p>" + escape(introduction_) + "</p>\n";
    }
    for (const ObjectText &object : objects_) {
      std::string list;
      for (const std::string &setting : object.settings) {
        // Settings are joined as ": a; b". An object without settings ends with "." straight after
        // its name.
        list += (list.empty() ? ": " : "; ") + setting;
      }
      html += "<p class=\"setup\">The object <b>" + escape(object.name) + "</b>" + list + ".</p>\n";
    }
    for (const EventLineText &event : events_) {
      html += eventHtml(event);
    }
    // `output` is escaped as a whole and placed in <pre>, so its line breaks show as written.
    html += "<p>It displays:</p>\n<pre class=\"output\">" + escape(output) + "</pre>\n";
    return html + "</section>\n";
  }

private:
  // The header comment: its first sentence up to ": " is the title, the rest of its first
  // paragraph the introduction; the paragraphs after it (how to play it) are left out.
  enum class Part { introduction, restOfHeader, body };

  // An "object NAME" line with the "key: value" lines after it, each already turned into an HTML
  // phrase by setting().
  struct ObjectText {
    std::string name;
    std::vector<std::string> settings;
  };

  // Any line that is not a comment, a blank one included, switches to Part::body. The header
  // therefore ends at the first blank line or statement.
  void read(const std::string &line) {
    if (line.starts_with("#")) {
      readComment(commentText(line));
      return;
    }
    part_ = Part::body;
    const std::string statement = withoutComment(line);
    // A blank line closes the open event line, so the next "* " line starts a new one.
    if (statement.empty()) {
      openEvent_ = false;
    } else if (statement.starts_with("* ")) {
      // A condition starts a new event line when none is open or the open one already has actions.
      // For example, "* a", "* b", "-> x", "* c" gives {a, b} -> {x} and {c}. The waiting note
      // moves onto the new line and is cleared.
      if (!openEvent_ || !events_.back().actions.empty()) {
        events_.push_back({note_, {}, {}});
        note_.clear();
        openEvent_ = true;
      }
      events_.back().conditions.push_back(trim(statement.substr(2)));
    } else if (statement.starts_with("-> ")) {
      // An action needs an open event line, so an "->" line straight after a blank line throws.
      if (!openEvent_) {
        throw std::runtime_error("an action outside an event line: " + statement);
      }
      events_.back().actions.push_back(trim(statement.substr(3)));
    } else if (statement.starts_with("object ")) {
      objects_.push_back({trim(statement.substr(7)), {}});
    } else if (const std::size_t colon = statement.find(':');
               colon != std::string::npos && !objects_.empty()) {
      objects_.back().settings.push_back(
          setting(trim(statement.substr(0, colon)), trim(statement.substr(colon + 1))));
    } else {
      throw std::runtime_error("a line the help cannot show: " + statement);
    }
  }

  void readComment(const std::string &text) {
    switch (part_) {
    case Part::introduction:
      if (text.empty()) {
        part_ = Part::restOfHeader;
      } else if (title_.empty()) {
        // Only the first comment of the header is split, at its first ": ". For example, "# Loops:
        // counts to ten." then "# It stops." gives the title "Loops" and the introduction "counts
        // to ten. It stops.".
        const std::size_t stop = text.find(": ");
        title_ = text.substr(0, stop);
        introduction_ = stop == std::string::npos ? "" : text.substr(stop + 2);
      } else {
        introduction_ += ' ' + text;
      }
      return;
    case Part::restOfHeader:
      return;
    case Part::body:
      break;
    }
    // A comment inside an event line belongs to that line's note, one above it to the
    // next line's.
    std::string &note = openEvent_ ? events_.back().note : note_;
    // An empty text adds nothing, so a rule or a bare "#" never splits or ends a note.
    if (!text.empty()) {
      note += (note.empty() ? "" : " ") + text;
    }
  }

  // "functions" and "members" values are split at commas and each trimmed name is put in <code>.
  // For example, "functions: a, b" gives "functions <code>a</code>, <code>b</code>".
  std::string setting(const std::string &key, const std::string &value) const {
    if (key == "functions" || key == "members") {
      std::string list;
      std::istringstream names(value);
      for (std::string name; std::getline(names, name, ',');) {
        list += (list.empty() ? "" : ", ") + ("<code>" + escape(trim(name)) + "</code>");
      }
      return (key == "functions" ? "functions " : "member variables ") + list;
    }
    if (key == "verify" || key == "loop") {
      // The label shown is the setup dialog's own checkbox text. map::at throws std::out_of_range
      // if that text was not read. Any value other than "on" reads as "not checked".
      const int control = key == "verify" ? IDC_VERIFY_NAMES : IDC_LOOP_UNTIL_RETURN;
      return "<b>" + escape(texts_.dialogTexts.at({IDD_SETUP, control})) + "</b> " +
             (value == "on" ? "checked" : "not checked");
    }
    throw std::runtime_error("an unknown setting: " + key);
  }

  // Both lists are always written, even when empty, so every event line has the same structure.
  static std::string eventHtml(const EventLineText &event) {
    std::string html = "<div class=\"event\">\n";
    if (!event.note.empty()) {
      html += "<p class=\"note\">" + escape(event.note) + "</p>\n";
    }
    html += "<ul class=\"conditions\">\n";
    for (const std::string &condition : event.conditions) {
      html += "<li><code>" + escape(condition) + "</code></li>\n";
    }
    html += "</ul>\n<ul class=\"actions\">\n";
    for (const std::string &action : event.actions) {
      html += "<li><code>" + escape(action) + "</code></li>\n";
    }
    return html + "</ul>\n</div>\n";
  }

  const ExtensionTexts &texts_;
  Part part_ = Part::introduction;
  std::string title_;
  std::string introduction_;
  // True from a "* " line until the next blank line. While it is true, comments go into the last
  // event line's note.
  bool openEvent_ = false;
  // Comments read while no event line is open, kept for the next event line.
  std::string note_;
  std::vector<EventLineText> events_;
  std::vector<ObjectText> objects_;
};

} // namespace

// A new writer for each call, so nothing carries over between sheets.
std::string exampleHtml(const std::string &id, const std::string &sheet, const std::string &output,
                        const ExtensionTexts &texts) {
  return ExampleWriter(texts).write(id, sheet, output);
}

} // namespace morvex::help
