/*
 * Turns script text into a checked list of commands, or into a single error with its line and
 * reason. Parser cuts the text into lines, Tokenize cuts a line into words, and ParseCommand or
 * ParseBoard fills a ScriptCommand with values already tested for range. Repeat blocks wait on a
 * stack until their end line moves them into the list around them. ParseScript then walks the
 * finished tree to see that scene commands come after a load, and hands the script over only when
 * both passes succeed.
 */
#include "tools/script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/text.h"
#include "tools/key_names.h"

namespace zellory::tools {

namespace {

// Remembers the quotes because they change the meaning: 12 is a number while "12" is text, and
// only quotes can produce an empty token.
struct Token {
  std::string text;
  bool quoted = false;
};

// The carriage return counts as space, so lines ending in \r\n read the same as those ending in
// \n.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

using zel::Trim;

// Splits a line into words and quoted texts ("a \"b\" c"). A '#' that starts a word, outside
// quotes, starts a comment. *code is set to the line without its comment.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string_view* code, std::string* why) {
  // Takes one token per turn of the loop. For example, tap "My \"big\" door" # go gives the tokens
  // tap and My "big" door, and *code ends at the closing quote. *code is a view into the line and
  // lives no longer than the script text.
  out.clear();
  size_t i = 0;
  *code = Trim(line);
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size()) break;
    // Reached only where a word begins, so the '#' in a#b stays part of the word.
    if (line[i] == '#') {
      *code = Trim(line.substr(0, i));
      break;
    }
    Token t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        // A backslash escapes only a quote or another backslash. Before any other character it is
        // kept, so \n in a script gives two characters, not a line break.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          t.text += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          t.text += c;
        }
      }
      if (!closed) {
        *why = "unterminated quoted text";
        return false;
      }
      // Refuses "a"b instead of quietly reading it as two tokens.
      if (i < line.size() && !IsSpace(line[i])) {
        *why = "text right after a closing quote";
        return false;
      }
    } else {
      while (i < line.size() && !IsSpace(line[i])) t.text += line[i++];
    }
    // An empty quoted text is kept as a token, so it counts as an argument.
    out.push_back(std::move(t));
  }
  return true;
}

// Accepts the text only if the number uses all of it and fits the type: 12x fails because reading
// stops at the x, and 3000000000 fails for a 32-bit int.
template <class T>
bool ReadInteger(const std::string& s, T* out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  // std::from_chars does not accept a leading plus sign, so it is skipped by hand.
  if (*b == '+') ++b;
  auto r = std::from_chars(b, e, *out);
  return r.ec == std::errc() && r.ptr == e;
}

// Reads a script in one pass and stops at the first error. Its methods return false after the
// error has been filled in, so a caller only has to pass the false on.
class Parser {
 public:
  explicit Parser(ScriptError& error) : error_(error) {}

  // Returns false on purpose, so that a caller can record the error and leave in one statement.
  bool Fail(int line, std::string reason) {
    error_.line = line;
    error_.reason = std::move(reason);
    return false;
  }

  bool Parse(std::string_view text, Script& out) {
    std::vector<ScriptCommand> open;  // repeat blocks still waiting for their end, innermost last
    // Worked out anew at each use because the stack changes: commands go into the innermost open
    // repeat, or into the script itself when none is open.
    auto target = [&]() -> std::vector<ScriptCommand>& { return open.empty() ? out.commands : open.back().body; };
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= text.size()) {
      const size_t nl = text.find('\n', start);
      // Text after the last newline still counts as a line, while a final newline adds none: both
      // "a\nb" and "a\nb\n" give two lines.
      if (nl == std::string_view::npos) {
        if (start < text.size()) lines.push_back(text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, nl - start));
      start = nl + 1;
    }
    for (size_t n = 0; n < lines.size(); ++n) {
      const int lineNo = static_cast<int>(n) + 1;
      // Tested line by line so that the error can name the place.
      if (lines[n].find('\0') != std::string_view::npos) return Fail(lineNo, "the script is not text (it holds a NUL byte)");
      std::vector<Token> tokens;
      std::string_view code;
      std::string why;
      if (!Tokenize(lines[n], tokens, &code, &why)) return Fail(lineNo, why);
      if (tokens.empty()) continue;
      ScriptCommand c;
      c.line = lineNo;
      c.source = std::string(code);
      if (tokens[0].quoted) return Fail(lineNo, "a command must not be quoted");
      const std::string& word = tokens[0].text;
      if (word == "end") {
        if (tokens.size() != 1) return Fail(lineNo, "end takes no arguments");
        if (open.empty()) return Fail(lineNo, "end without a repeat (a board's end follows its 8 rows)");
        // The block is moved out and popped before target() is asked, so it lands in the list
        // around it and not in its own body.
        ScriptCommand block = std::move(open.back());
        open.pop_back();
        target().push_back(std::move(block));
        continue;
      }
      if (word == "board") {
        if (tokens.size() != 1) return Fail(lineNo, "board takes no arguments; its 8 rows follow on the next lines");
        // Moves n on to the board's end line, so the loop carries on with the line after it.
        if (!ParseBoard(lines, n, c)) return false;
      } else if (!ParseCommand(word, tokens, c)) {
        return false;
      }
      // A repeat goes on the stack and reaches its list only at its end line; until then,
      // following commands become its body.
      if (c.kind == CommandKind::Repeat)
        open.push_back(std::move(c));
      else
        target().push_back(std::move(c));
    }
    // Names the innermost open repeat, which is the last one started.
    if (!open.empty()) return Fail(open.back().line, "repeat has no end line");
    return true;
  }

 private:
  // The command word itself is not counted. It has to run before the arguments are read, since the
  // callers index into t right after it.
  bool Arity(const ScriptCommand& c, const std::vector<Token>& t, size_t args, const char* usage) {
    if (t.size() - 1 == args) return true;
    return Fail(c.line, std::string("expected ") + usage);
  }

  bool Number(const ScriptCommand& c, const Token& t, const char* what, double* out) {
    if (t.quoted || !ReadNumber(t.text, out)) return Fail(c.line, std::string(what) + " must be a number, not \"" + t.text + "\"");
    return true;
  }

  bool Int(const ScriptCommand& c, const Token& t, const char* what, int* out) {
    // Quoted digits are text and are refused, as in Number.
    if (t.quoted || !ReadInteger(t.text, out))
      return Fail(c.line, std::string(what) + " must be a whole number, not \"" + t.text + "\"");
    return true;
  }

  bool Slot(const ScriptCommand& c, const Token& t, int* out) {
    if (!Int(c, t, "the slot", out)) return false;
    if (*out < 1 || *out > 3) return Fail(c.line, "the slot must be 1, 2 or 3, not " + t.text);
    return true;
  }

  // Reads X from t[1] and Y from t[2]; a command with an argument before them has to pass a
  // shifted list.
  bool Position(ScriptCommand& c, const std::vector<Token>& t, bool whole) {
    if (!Number(c, t[1], "X", &c.x) || !Number(c, t[2], "Y", &c.y)) return false;
    // Far outside the board is never a sensible pointer position; it is a typo.
    if (std::fabs(c.x) > 100 || std::fabs(c.y) > 100) return Fail(c.line, "the position is far outside the board");
    // With whole set, 3 and 3.0 pass and 3.5 does not. The runner casts these positions to int,
    // which would otherwise drop the fraction unnoticed.
    if (whole && (c.x != std::floor(c.x) || c.y != std::floor(c.y)))
      return Fail(c.line, t[0].text + " needs a whole board position (use press/move/release for fractions)");
    return true;
  }

  // Sets the kind and arguments for one command word; line and source are already filled in, and
  // the error messages need the line.
  bool ParseCommand(const std::string& w, const std::vector<Token>& t, ScriptCommand& c) {
    if (w == "seed") {
      c.kind = CommandKind::Seed;
      if (!Arity(c, t, 1, "seed N")) return false;
      if (t[1].quoted || !ReadInteger(t[1].text, &c.seed))
        return Fail(c.line, "the seed must be a whole number from 0 to 18446744073709551615, not \"" + t[1].text + "\"");
      return true;
    }
    if (w == "prefs") {
      if (t.size() < 2) return Fail(c.line, "expected prefs int KEY N, prefs string KEY \"TEXT\" or prefs delete KEY");
      const std::string& sub = t[1].text;
      if (sub == "int") {
        c.kind = CommandKind::PrefsInt;
        if (t.size() != 4) return Fail(c.line, "expected prefs int KEY N");
        c.key = t[2].text;
        if (t[3].quoted || !ReadInteger(t[3].text, &c.intValue))
          return Fail(c.line, "the value must be a 32-bit whole number, not \"" + t[3].text + "\"");
      } else if (sub == "string") {
        c.kind = CommandKind::PrefsString;
        if (t.size() != 4) return Fail(c.line, "expected prefs string KEY \"TEXT\"");
        c.key = t[2].text;
        // The value may be written with or without quotes and may be empty; only the key has to
        // hold something.
        c.text = t[3].text;
      } else if (sub == "delete") {
        c.kind = CommandKind::PrefsDelete;
        if (t.size() != 3) return Fail(c.line, "expected prefs delete KEY");
        c.key = t[2].text;
      } else {
        return Fail(c.line, "prefs takes int, string or delete, not \"" + sub + "\"");
      }
      if (c.key.empty()) return Fail(c.line, "the settings key is empty");
      return true;
    }
    // Only the form with exactly one argument is handled here. A bare load, or one with more
    // arguments, goes on to the next branch, which accepts the first and refuses the second.
    if (w == "load" && t.size() == 2) {
      // `load falling` loads the falling-piece mode; `load` alone the game scene.
      c.kind = CommandKind::Load;
      if (t[1].quoted || t[1].text != "falling") return Fail(c.line, "load takes no arguments, or falling for the falling-piece mode; not \"" + t[1].text + "\"");
      c.text = t[1].text;
      return true;
    }
    if (w == "offline" || w == "online" || w == "load" || w == "release" || w == "dump" || w == "restart") {
      c.kind = w == "offline" ? CommandKind::Offline
               : w == "online" ? CommandKind::Online
               : w == "load"   ? CommandKind::Load
               : w == "release" ? CommandKind::Release
               : w == "restart" ? CommandKind::Restart
                                : CommandKind::Dump;
      if (t.size() != 1) return Fail(c.line, w + " takes no arguments");
      return true;
    }
    if (w == "level") {
      c.kind = CommandKind::Level;
      if (!Arity(c, t, 1, "level N") || !Int(c, t[1], "the level", &c.level)) return false;
      if (c.level < 1) return Fail(c.line, "levels are numbered from 1, not " + t[1].text);
      return true;
    }
    if (w == "wait") {
      c.kind = CommandKind::Wait;
      if (!Arity(c, t, 1, "wait SECONDS") || !Number(c, t[1], "the time", &c.seconds)) return false;
      if (c.seconds < 0) return Fail(c.line, "cannot wait a negative time");
      if (c.seconds > kMaxWaitSeconds) return Fail(c.line, "wait at most 3600 seconds at a time");
      return true;
    }
    if (w == "slot") {
      c.kind = CommandKind::Slot;
      if (!Arity(c, t, 3, "slot K SHAPE ROT") || !Slot(c, t[1], &c.slot)) return false;
      c.shape = t[2].text;
      // Possible only with "". The runner tells an index from a type name by its digits and
      // depends on the shape holding at least one character.
      if (c.shape.empty()) return Fail(c.line, "the shape is empty");
      if (!Int(c, t[3], "the rotation index", &c.rot)) return false;
      if (c.rot < 0 || c.rot > 3) return Fail(c.line, "the rotation index must be 0 to 3, not " + t[3].text);
      return true;
    }
    if (w == "drag" || w == "hold") {
      c.kind = w == "drag" ? CommandKind::Drag : CommandKind::Hold;
      // The short list drops the slot so that X and Y stand where Position reads them, and keeps
      // the word for its message. The && chain matters: the number of arguments is checked before
      // any is read.
      return Arity(c, t, 3, (w + " K X Y").c_str()) && Slot(c, t[1], &c.slot) && Position(c, {t[0], t[2], t[3]}, true);
    }
    if (w == "bomb") {
      c.kind = CommandKind::BombPowerUp;
      // Whole positions only, like drag and hold; press and move also take fractions.
      return Arity(c, t, 2, "bomb X Y") && Position(c, t, true);
    }
    if (w == "press" || w == "move") {
      c.kind = w == "press" ? CommandKind::Press : CommandKind::Move;
      return Arity(c, t, 2, (w + " X Y").c_str()) && Position(c, t, false);
    }
    if (w == "tap") {
      c.kind = CommandKind::Tap;
      if (!Arity(c, t, 1, "tap NAME (in quotes when it has spaces)")) return false;
      c.text = t[1].text;
      if (c.text.empty()) return Fail(c.line, "the object name is empty");
      return true;
    }
    if (w == "key") {
      if (!Arity(c, t, 1, "key back, down, left, right, up, space, enter or backspace")) return false;
      // The back key and the arrows; the falling-piece mode also takes space, the name panel backspace.
      if (t[1].quoted || !KeyFromName(t[1].text, &c.pressed) || c.pressed == zel::Key::None)
        return Fail(c.line, "the key must be back, down, left, right, up, space, enter or backspace, not \"" +
                                t[1].text + "\"");
      c.kind = CommandKind::Key;
      return true;
    }
    if (w == "type") {
      c.kind = CommandKind::Type;
      if (!Arity(c, t, 1, "type \"TEXT\"")) return false;
      // Quotes are required here, unlike for tap. An empty text in quotes is accepted.
      if (!t[1].quoted) return Fail(c.line, "the typed text goes in quotes: type \"" + t[1].text + "\"");
      c.text = t[1].text;
      return true;
    }
    if (w == "repeat") {
      c.kind = CommandKind::Repeat;
      if (!Arity(c, t, 1, "repeat N, then its commands and end") || !Int(c, t[1], "the count", &c.count)) return false;
      // A count of 0 is allowed: the body is still parsed and checked, but never run.
      if (c.count < 0 || c.count > kMaxRepeat) return Fail(c.line, "repeat 0 to 1000000 times, not " + t[1].text);
      return true;
    }
    if (w == "focus") {
      if (!Arity(c, t, 1, "focus lost or focus gained")) return false;
      if (t[1].text == "lost") {
        c.kind = CommandKind::FocusLost;
      } else if (t[1].text == "gained") {
        c.kind = CommandKind::FocusGained;
      } else {
        return Fail(c.line, "focus is lost or gained, not \"" + t[1].text + "\"");
      }
      return true;
    }
    if (w == "expect") {
      c.kind = CommandKind::Expect;
      // Decided before the count is checked because a list of choices has no fixed length: expect
      // a in 1 2 3 is six tokens. A quoted "in" does not count as the operator.
      const bool choices = t.size() >= 3 && !t[2].quoted && (t[2].text == "in" || t[2].text == "!in");
      if (choices && t.size() < 4) return Fail(c.line, "expected expect PATH in VALUE...");
      if (!choices && !Arity(c, t, 3, "expect PATH OP VALUE")) return false;
      c.expect.path = t[1].text;
      // Refuses paths with an empty part, such as .a, a. or a..b.
      if (c.expect.path.empty() || c.expect.path.front() == '.' || c.expect.path.back() == '.' ||
          c.expect.path.find("..") != std::string::npos)
        return Fail(c.line, "\"" + t[1].text + "\" is not a dotted path");
      if (t[2].quoted || !ParseCompareOp(t[2].text, &c.expect.op))
        return Fail(c.line, "unknown operator \"" + t[2].text + "\" (use == != < <= > >= contains !contains in !in)");
      // Holds the first value for a list too; the loop below puts every value from t[3] on, this
      // one included, into choices.
      c.expect.value = ParseLiteral(t[3].text, t[3].quoted);
      if (choices)
        for (size_t i = 3; i < t.size(); ++i) c.expect.choices.push_back(ParseLiteral(t[i].text, t[i].quoted));
      return true;
    }
    return Fail(c.line, "unknown command \"" + w + "\"");
  }

  // The 8 rows after `board`, then `end`. A row may carry a comment after it; a line starting
  // with "# " is a comment (a row itself may start with '#', any colour).
  bool ParseBoard(const std::vector<std::string_view>& lines, size_t& n, ScriptCommand& c) {
    // c.line stays at the board command, so a missing end is reported there, while a bad row is
    // reported at its own line.
    c.kind = CommandKind::Board;
    for (size_t m = n + 1; m < lines.size(); ++m) {
      const int lineNo = static_cast<int>(m) + 1;
      const std::string_view line = Trim(lines[m]);
      // The character after '#' decides: "# top" is a comment, while "#......." is a row whose
      // first cell may have any colour. A lone '#' is a comment as well.
      if (line.empty() || line == "#" || (line.size() > 1 && line[0] == '#' && IsSpace(line[1]))) continue;
      size_t cut = 0;
      while (cut < line.size() && !IsSpace(line[cut])) ++cut;
      const std::string_view word = line.substr(0, cut);
      const std::string_view rest = Trim(line.substr(cut));
      // A comment is the only thing allowed after a row or end, as in "........ # top row".
      if (!rest.empty() && rest[0] != '#') return Fail(lineNo, "a board row is one word of 8 marks; \"" + std::string(rest) + "\" follows it");
      if (word == "end") {
        if (c.rows.size() != 8)
          return Fail(lineNo, "the board has " + std::to_string(c.rows.size()) + " rows; it needs 8 before end");
        // Leaves n on the end line for the loop in Parse to step past.
        n = m;
        return true;
      }
      // Comes after the test for end, so this is a ninth row.
      if (c.rows.size() == 8) return Fail(lineNo, "the board has 8 rows; expected end");
      if (word.size() != 8)
        return Fail(lineNo, "a board row has 8 marks, \"" + std::string(word) + "\" has " + std::to_string(word.size()));
      for (size_t i = 0; i < word.size(); ++i)
        if (!IsBoardMark(word[i]))
          return Fail(lineNo, std::string("unknown board mark '") + word[i] + "' in column " + std::to_string(i + 1) +
                                  " (use . P Y B G S # or a digit)");
      c.rows.emplace_back(word);
    }
    return Fail(c.line, "the board has no end line");
  }

  ScriptError& error_;
};

}  // namespace

// The runner treats '.', '#' and digits separately and looks up every other mark as a colour, so a
// mark added here needs handling there as well.
bool IsBoardMark(char c) {
  return c == '.' || c == 'P' || c == 'Y' || c == 'B' || c == 'G' || c == 'S' || c == '#' || (c >= '0' && c <= '9');
}

bool ParseScript(std::string_view text, Script& out, ScriptError& error) {
  // Filled apart from out, so the caller's script stays unchanged when either pass fails.
  Script parsed;
  Parser p(error);
  if (!p.Parse(text, parsed)) return false;
  // Commands that act on the board or its objects need the game scene; catching a missing load
  // here keeps a script from failing halfway for a reason it could have been told at once.
  bool loaded = false;
  // A std::function, because the lambda has to call itself for repeat bodies. It goes through each
  // body once, in the order of the text, and shares loaded across all levels.
  std::function<bool(const std::vector<ScriptCommand>&)> check = [&](const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
      // Restart and level count as loads because the runner loads a scene while performing them.
      if (c.kind == CommandKind::Load || c.kind == CommandKind::Restart || c.kind == CommandKind::Level) loaded = true;
      if (!loaded && NeedsScene(c.kind)) {
        error.line = c.line;
        error.reason = "\"" + c.source + "\" needs the game scene: put load before it";
        return false;
      }
      if (c.kind == CommandKind::Repeat && !check(c.body)) return false;
    }
    return true;
  };
  if (!check(parsed.commands)) return false;
  out = std::move(parsed);
  return true;
}

// Decides which commands ParseScript refuses before a load. Wait, expect, dump, focus and the
// settings commands give false and may come first; a new command that acts on the scene has to be
// listed here.
bool NeedsScene(CommandKind k) {
  switch (k) {
    case CommandKind::Board:
    case CommandKind::Slot:
    case CommandKind::Drag:
    case CommandKind::BombPowerUp:
    case CommandKind::Hold:
    case CommandKind::Press:
    case CommandKind::Move:
    case CommandKind::Release:
    case CommandKind::Tap:
    case CommandKind::Key:
    case CommandKind::Type:
      return true;
    default:
      return false;
  }
}

}  // namespace zellory::tools
