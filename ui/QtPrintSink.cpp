#include "ui/QtPrintSink.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <algorithm>

QtPrintSink::QtPrintSink(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer))
{
    font_.setPointSize(12);
    // The job is laid out inside the page layout's margins, and those are never
    // narrower than a printer can print in (a PDF has none of its own).
    printer_->setFullPage(false);
    const QMarginsF given = printer_->pageLayout().margins(QPageLayout::Millimeter);
    const auto atLeast = [](qreal m) { return std::max(m, MinimumMarginMm); };
    printer_->setPageMargins(
        QMarginsF(atLeast(given.left()), atLeast(given.top()), atLeast(given.right()), atLeast(given.bottom())),
        QPageLayout::Millimeter);
}

QtPrintSink::~QtPrintSink() { endDocument(); }

bool QtPrintSink::ready()
{
    if (ended_)
        return false;
    if (!started_) {
        started_ = painter_.begin(printer_.get());
        ended_ = !started_; // a printer that cannot start prints nothing
        if (started_) {
            const qreal width = printer_->pageLayout().paintRectPixels(printer_->resolution()).width();
            if (widest_ > width && width > 0)
                scale_ = width / widest_;
            painter_.scale(scale_, scale_);
            painter_.setFont(font_);
            pages_ = 1;
        }
    }
    return started_;
}

QtPrintSink::Face &QtPrintSink::face()
{
    const int points = font_.pointSize();
    auto it = faces_.find(points);
    if (it == faces_.end()) {
        Face f;
        const QFontMetricsF fm(font_, printer_.get());
        f.lineSpacing = fm.lineSpacing();
        f.ascent = fm.ascent();
        f.averageCharWidth = fm.averageCharWidth();
        f.raw = QRawFont::fromFont(font_);
        f.raw.setPixelSize(points * printer_->resolution() / 72.0);
        it = faces_.insert(points, f);
    }
    return *it;
}

// The page's text is drawn in as few runs of glyphs as its font sizes allow:
// each run costs the PDF a text object of its own.
//
// The characters a Calculator File holds (its code page's) go glyph by glyph
// from the font; anything else (other scripts, marks that combine, a character
// the font lacks) is shaped as the toolkit does.
bool QtPrintSink::layOut(const QString &text, qreal x, bool draw, qreal &advance)
{
    Face &f = face();
    if (!f.raw.isValid())
        return false;
    advance = 0;
    const qsizetype before = lineGlyphs_.size();
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!(c >= 0x20 && (c < 0x300 || (c >= 0x2010 && c <= 0x2122)))) {
            lineGlyphs_.resize(before);
            linePositions_.resize(before);
            return false;
        }
        auto g = f.glyphs.find(c);
        if (g == f.glyphs.end()) {
            Glyph glyph;
            const QList<quint32> index = f.raw.glyphIndexesForString(QString(ch));
            if (index.size() == 1 && index[0] != 0) {
                glyph.index = index[0];
                glyph.advance = f.raw.advancesForGlyphIndexes(index, QRawFont::UseDesignMetrics).value(0).x();
            }
            g = f.glyphs.insert(c, glyph);
        }
        if (g->index == 0) {
            lineGlyphs_.resize(before);
            linePositions_.resize(before);
            return false;
        }
        if (draw) {
            if (runPoints_ != font_.pointSize()) { // a run is of one font size
                drawRun();
                runPoints_ = font_.pointSize();
            }
            lineGlyphs_.append(g->index);
            linePositions_.append(QPointF(x + advance, y_ + f.ascent));
        }
        advance += g->advance;
    }
    return true;
}

void QtPrintSink::drawRun()
{
    if (lineGlyphs_.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(faces_[runPoints_].raw);
    run.setGlyphIndexes(lineGlyphs_);
    run.setPositions(linePositions_);
    painter_.drawGlyphRun(QPointF(0, 0), run);
    lineGlyphs_.clear();
    linePositions_.clear();
}

void QtPrintSink::reserveWidth(int column, const QString &text)
{
    const int points = font_.pointSize();
    font_.setPointSize(PrintJob::RowPoints);
    const Face &f = face();
    qreal advance = 0;
    if (!layOut(text, 0, false, advance))
        advance = QFontMetricsF(font_, printer_.get()).horizontalAdvance(text);
    widest_ = std::max(widest_, (column - 1) * f.averageCharWidth + advance);
    font_.setPointSize(points);
}

void QtPrintSink::setFontSize(int points)
{
    if (points == font_.pointSize())
        return;
    font_.setPointSize(points);
    if (ready())
        painter_.setFont(font_);
}

qreal QtPrintSink::lineHeight() { return face().lineSpacing; }

qreal QtPrintSink::pageHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height() / scale_;
}

void QtPrintSink::beginPage()
{
    drawRun();
    printer_->newPage();
    painter_.resetTransform();
    painter_.scale(scale_, scale_);
    ++pages_;
    y_ = 0;
    x_ = 0;
    pageFull_ = false;
}

void QtPrintSink::emptyLine()
{
    if (!ready())
        return;
    const qreal h = lineHeight();
    if (breakAsked_)
        spaceAfterBreak_ += h; // the spacing before the new page's first row
    else if (!pageFull_ && y_ + h <= pageHeight())
        y_ += h;
    else
        pageFull_ = true; // dropped: a page never begins with what ended the last one
    x_ = 0;
}

void QtPrintSink::printAt(int column, const QString &text)
{
    if (!ready())
        return;
    const Face &f = face();
    const qreal target = (column - 1) * f.averageCharWidth;
    if (x_ > target) { // past the column: the text goes to the next line
        y_ += lineHeight();
        x_ = 0;
    }
    if (x_ == 0) { // this text begins a line
        if (breakAsked_) {
            beginPage();
            breakAsked_ = false;
            y_ = spaceAfterBreak_;
            spaceAfterBreak_ = 0;
        } else if (pageFull_ || y_ + lineHeight() > pageHeight()) {
            beginPage();
        }
    }
    qreal advance = 0;
    if (!layOut(text, target, true, advance)) {
        // Numbers read left to right in any layout; a description goes its own text's way.
        drawRun();
        painter_.setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        painter_.drawText(QPointF(target, y_ + f.ascent), text);
        advance = QFontMetricsF(font_, printer_.get()).horizontalAdvance(text);
    }
    x_ = std::max(target + advance, qreal(1));
}

void QtPrintSink::endLine()
{
    if (!ready())
        return;
    y_ += lineHeight();
    x_ = 0;
}

void QtPrintSink::newPage()
{
    if (!ready())
        return;
    breakAsked_ = true;
    spaceAfterBreak_ = 0;
}

void QtPrintSink::endDocument()
{
    if (ended_) {
        failed_ = failed_ || !started_; // a printer that could not start
        return;
    }
    ended_ = true;
    if (!started_)
        return;
    drawRun();
    failed_ = !painter_.end() || printer_->printerState() == QPrinter::Error;
    // A PDF whose writing failed on the way (no room, a size limit) lacks its end.
    if (!failed_ && printer_->outputFormat() == QPrinter::PdfFormat) {
        QFile pdf(printer_->outputFileName());
        failed_ = !pdf.open(QIODevice::ReadOnly) || pdf.size() < 16 || !pdf.seek(pdf.size() - 16) ||
                  !pdf.read(16).contains("%%EOF");
    }
}

void QtPrintSink::abort()
{
    if (ended_)
        return;
    ended_ = true;
    lineGlyphs_.clear();
    linePositions_.clear();
    if (!started_)
        return;
    printer_->abort(); // a printer that can cancel a job does
    painter_.end();
    // What was written of a file is not left behind.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty())
        QFile::remove(printer_->outputFileName());
}
