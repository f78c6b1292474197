#include "platform/printed_lines.h"

#include "platform/printer.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

// A line's own width: the blanks a break leaves at its end carry no ink.
QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

bool fits(const Printer& printer, const QString& line, double width)
{
    return printer.TextWidth(withoutTrailingBlanks(line)) <= width;
}

// The end of the longest start of `text` that fits and ends where a line
// may break; 0 when not even its first word fits. Only starts up to the
// first that does not fit are measured, so a long text costs its lines.
qsizetype lastFittingBreak(const Printer& printer, const QString& text, double width)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype fitting = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
        if (!fits(printer, text.left(at), width)) {
            break;
        }
        fitting = at;
    }
    return fitting;
}

// Where a word wider than the room breaks: after the last character that
// fits (the first one at least), or sooner after a '_', '.' or '-' in the
// second half of that piece, where a file name reads best broken.
qsizetype wordBreak(const Printer& printer, const QString& text, double width)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fitting = characters.toNextBoundary();
    for (qsizetype at = characters.toNextBoundary(); at > 0 && fits(printer, text.left(at), width);
         at = characters.toNextBoundary()) {
        fitting = at;
    }
    static const QRegularExpression joints(QStringLiteral("[_.\\-]"));
    const qsizetype joint = text.left(fitting - 1).lastIndexOf(joints);
    return joint >= 0 && 2 * (joint + 1) >= fitting ? joint + 1 : fitting;
}

void appendLinesOf(const Printer& printer, QString rest, double width, QStringList& lines)
{
    while (!fits(printer, rest, width)) {
        qsizetype cut = lastFittingBreak(printer, rest, width);
        if (cut == 0) {
            cut = wordBreak(printer, rest, width);
        }
        if (cut <= 0 || cut >= rest.size()) {
            break;
        }
        lines << withoutTrailingBlanks(rest.left(cut));
        rest = rest.mid(cut);
    }
    lines << rest;
}

} // namespace

QStringList textLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

QStringList linesWithin(const Printer& printer, const QString& text, double widthTwips)
{
    QStringList lines;
    for (const QString& paragraph : textLines(text)) {
        appendLinesOf(printer, paragraph, widthTwips, lines);
    }
    return lines;
}
