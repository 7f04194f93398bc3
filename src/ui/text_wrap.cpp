#include "ui/text_wrap.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "ui/fitted_text.h"

namespace qinglan {
namespace {

constexpr const char* kUnwrappedProperty = "kitUnwrappedText";

bool closesPhrase(QChar c) { return QStringLiteral("，。；！？,;!?…～~").contains(c); }

// Never at the start of a line.
bool closingMark(QChar c) { return closesPhrase(c) || QStringLiteral("、：:）」』”’》〉)]}.%").contains(c); }

// Never at the end of a line.
bool openingMark(QChar c) { return QStringLiteral("（「『“‘《〈([{").contains(c); }

bool latinOrDigit(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }

// Joins the pieces of a number or a word: 100/100, 0.5, 3%, F1.
bool joinsLatin(const QString& text, qsizetype i) {
  const QChar c = text[i];
  if (latinOrDigit(c)) return true;
  const bool inside = i + 1 < text.size() && latinOrDigit(text[i + 1]);
  return (QStringLiteral("./+-:").contains(c) && inside) || c == QLatin1Char('%');
}

// Words that belong to the number beside them.
bool unitAfterNumber(QStringView word) {
  static const QStringList kTwo{QStringLiteral("灵石"), QStringLiteral("修为"), QStringLiteral("战力"),
                                QStringLiteral("声望"), QStringLiteral("贡献")};
  if (word.size() == 2) return kTwo.contains(word.toString());
  return word.size() == 1 &&
         QStringLiteral("倍秒点张个件次级层颗枚名位天年月日时分两人重阶品株瓶粒份块把只").contains(word[0]);
}

bool nounBeforeNumber(QStringView word) { return word.size() == 2 && unitAfterNumber(word); }

struct Token {
  QString text;
  bool phraseEnd = false;  // a good place to end a line after
  bool space = false;
};

std::vector<Token> tokensOf(const QString& line) {
  std::vector<Token> tokens;
  qsizetype i = 0;
  while (i < line.size()) {
    const QChar c = line[i];
    if (c.isSpace()) {
      tokens.push_back({QString(c), true, true});
      ++i;
      continue;
    }
    Token token;
    if (joinsLatin(line, i)) {
      const qsizetype start = i;
      while (i < line.size() && joinsLatin(line, i)) ++i;
      token.text = line.mid(start, i - start);
      const bool number = token.text[0].isDigit();
      // The word naming the number before it, and its unit after it.
      if (number && tokens.size() >= 2 && tokens.back().text.size() == 1 &&
          tokens[tokens.size() - 2].text.size() == 1) {
        const QString noun = tokens[tokens.size() - 2].text + tokens.back().text;
        if (nounBeforeNumber(noun)) {
          tokens.resize(tokens.size() - 2);
          token.text.prepend(noun);
        }
      }
      if (number) {
        for (qsizetype n : {2, 1}) {
          if (i + n <= line.size() && unitAfterNumber(QStringView(line).mid(i, n))) {
            token.text += line.mid(i, n);
            i += n;
            break;
          }
        }
      }
    } else {
      const qsizetype length = c.isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
      token.text = line.mid(i, length);
      i += length;
    }
    // Closing marks stay with what they close, opening marks with what follows.
    while (i < line.size() && closingMark(line[i])) {
      token.phraseEnd = token.phraseEnd || closesPhrase(line[i]);
      token.text += line[i++];
    }
    if (!tokens.empty() && !tokens.back().space && tokens.back().text.size() == 1 &&
        openingMark(tokens.back().text[0])) {
      token.text.prepend(tokens.back().text);
      tokens.pop_back();
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

QString joined(const std::vector<Token>& tokens, size_t from, size_t to) {
  QString text;
  for (size_t k = from; k < to; ++k) text += tokens[k].text;
  return text.trimmed();
}

// A token wider than a whole line, cut into pieces that fit.
std::vector<Token> cutToFit(const Token& token, int width, const TextMeasure& measure) {
  std::vector<Token> pieces;
  QString piece;
  for (QChar c : token.text) {
    if (!piece.isEmpty() && measure(piece + c) > width) {
      pieces.push_back({piece});
      piece.clear();
    }
    piece += c;
  }
  pieces.push_back({piece, token.phraseEnd});
  return pieces;
}

void wrapParagraph(const QString& paragraph, int width, const TextMeasure& measure, QStringList& out) {
  std::vector<Token> tokens;
  for (Token& token : tokensOf(paragraph)) {
    if (measure(token.text) > width) {
      for (Token& piece : cutToFit(token, width, measure)) tokens.push_back(std::move(piece));
    } else {
      tokens.push_back(std::move(token));
    }
  }
  // Each line as [first, end) token indices.
  std::vector<std::pair<size_t, size_t>> lines;
  size_t first = 0;
  while (first < tokens.size()) {
    size_t end = first + 1;
    while (end < tokens.size() && measure(joined(tokens, first, end + 1)) <= width) ++end;
    if (end < tokens.size()) {
      // Rather after a phrase, when the line stays two thirds full.
      for (size_t k = end; k > first + 1; --k) {
        if (!tokens[k - 1].phraseEnd) continue;
        if (3 * measure(joined(tokens, first, k)) >= 2 * width) end = k;
        break;
      }
    }
    lines.emplace_back(first, end);
    first = end;
    while (first < tokens.size() && tokens[first].space) ++first;
  }
  // A last line of one character takes its neighbour from the line before.
  if (lines.size() >= 2) {
    auto& last = lines.back();
    auto& before = lines[lines.size() - 2];
    const QString lastText = joined(tokens, last.first, last.second);
    int letters = 0;
    for (QChar c : lastText) letters += closingMark(c) ? 0 : 1;
    const bool fits = measure(joined(tokens, last.first - 1, last.second)) <= width;
    if (letters == 1 && before.second - before.first >= 3 && !tokens[last.first - 1].space && fits) {
      --before.second;
      --last.first;
    }
  }
  for (const auto& [from, to] : lines) out << joined(tokens, from, to);
}

}  // namespace

qsizetype breakBefore(const QString& text, qsizetype limit) {
  qsizetype offset = 0;
  qsizetype characters = 0;
  qsizetype phraseEnd = 0;  // after the last phrase that ends two thirds into the line
  for (const Token& token : tokensOf(text)) {
    qsizetype length = 0;
    for (QChar c : token.text) length += c.isLowSurrogate() ? 0 : 1;
    if (characters + length > limit) {
      if (length <= limit && offset > 0) return phraseEnd > 0 ? phraseEnd : offset;
      // Too long for any line (or the text's first piece): cut at the limit.
      qsizetype at = offset;
      for (qsizetype counted = characters; at < text.size() && counted < limit; ++at)
        if (!text[at].isLowSurrogate()) ++counted;
      if (at < text.size() && text[at].isLowSurrogate()) ++at;
      return at;
    }
    offset += token.text.size();
    characters += length;
    if (token.phraseEnd && 3 * characters >= 2 * limit) phraseEnd = offset;
  }
  return text.size();
}

QStringList wrapPhrases(const QString& text, int width, const TextMeasure& measure) {
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    if (paragraph.trimmed().isEmpty()) {
      lines << QString();
      continue;
    }
    wrapParagraph(paragraph, width, measure, lines);
  }
  return lines;
}

void setWrappedText(QLabel& label, const QString& text) {
  label.ensurePolished();
  const int width = label.contentsRect().width() - 2 * std::max(0, label.margin()) - std::max(0, label.indent());
  const QFontMetrics metrics(label.font());
  // Only what the label can show is broken: text from outside may be long.
  const QString wrapped =
      width <= 0
          ? text
          : wrapPhrases(fittedText(text, metrics, label.contentsRect().size()), width, [&](const QString& piece) {
              return metrics.horizontalAdvance(piece);
            }).join(QLatin1Char('\n'));
  label.setText(wrapped);
  label.setProperty(kUnwrappedProperty, QStringList{text, wrapped});
}

QString unwrappedText(const QLabel& label) {
  // Only while the label still shows what setWrappedText gave it.
  const QStringList given = label.property(kUnwrappedProperty).toStringList();
  return given.size() == 2 && given[1] == label.text() ? given[0] : label.text();
}

}  // namespace qinglan
