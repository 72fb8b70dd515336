#include "print/QtPrintSink.h"

#include "io/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <algorithm>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

QtPrintSink::QtPrintSink(std::unique_ptr<QPrinter> printer, std::function<void()> waiting)
    : printer_(std::move(printer)), waiting_(std::move(waiting))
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
        const QRect paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
        if (widest_ > paint.width() && paint.width() > 0)
            scale_ = paint.width() / widest_;
        pageHeight_ = paint.height() / scale_;
        const bool toFile = printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty();
        device_ = toFile ? startFile() : printer_.get();
        if (device_ && painter_.begin(device_)) {
            started_ = true;
            painter_.scale(scale_, scale_);
            painter_.setFont(font_);
        }
        ended_ = !started_; // a printer or file that cannot start prints nothing
        if (started_)
            pages_ = 1;
    }
    return started_;
}

QString QtPrintSink::outputFile() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

QPagedPaintDevice *QtPrintSink::startFile()
{
    const QString path = printer_->outputFileName();
    // Asked before anything opens it: a FIFO would wait for a reader, a device
    // is no file to keep.
    if (const std::optional<QString> refused = refusedTarget(path)) {
        error_ = *refused;
        return nullptr;
    }
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        error_ = file_->errorString();
        file_.reset();
        return nullptr;
    }
    out_ = std::make_unique<Out>(*file_);
    pdf_ = std::make_unique<QPdfWriter>(out_.get());
    pdf_->setResolution(printer_->resolution());
    pdf_->setPageLayout(printer_->pageLayout());
    pdf_->setPdfVersion(printer_->pdfVersion());
    pdf_->setTitle(printer_->docName());
    pdf_->setCreator(printer_->creator());
    return pdf_.get();
}

QtPrintSink::Face &QtPrintSink::face()
{
    const int points = font_.pointSize();
    if (face_ && facePoints_ == points)
        return *face_;
    auto it = faces_.find(points);
    if (it == faces_.end()) {
        Face f;
        const QFontMetricsF fm(font_, printer_.get());
        f.lineSpacing = fm.lineSpacing();
        f.ascent = fm.ascent();
        f.averageCharWidth = fm.averageCharWidth();
        f.raw = QRawFont::fromFont(font_);
        f.raw.setPixelSize(points * printer_->resolution() / 72.0);
        it = faces_.emplace(points, std::move(f)).first;
    }
    face_ = &it->second;
    facePoints_ = points;
    return *face_;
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
    const auto takeBack = [&] { // none of the text is laid out this way
        lineGlyphs_.resize(before);
        linePositions_.resize(before);
        return false;
    };
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!(c >= 0x20 && (c < 0x300 || (c >= 0x2010 && c <= 0x2122))))
            return takeBack();
        if (c >= f.glyphs.size())
            f.glyphs.resize(c + 1);
        Glyph *g = &f.glyphs[c];
        if (!g->known) {
            const QList<quint32> index = f.raw.glyphIndexesForString(QString(ch));
            if (index.size() == 1 && index[0] != 0) {
                g->index = index[0];
                g->advance = f.raw.advancesForGlyphIndexes(index, QRawFont::UseDesignMetrics).value(0).x();
            }
            g->known = true;
        }
        if (g->index == 0)
            return takeBack();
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
    run.setRawFont(faces_.at(runPoints_).raw);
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
    if (!layOut(text, 0, false, advance)) {
        advance = QFontMetricsF(font_, printer_.get()).horizontalAdvance(text);
    }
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

void QtPrintSink::beginPage()
{
    drawRun();
    device_->newPage();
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
    else if (!pageFull_ && y_ + h <= pageHeight_)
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
        } else if (pageFull_ || y_ + lineHeight() > pageHeight_) {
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
        failed_ = failed_ || (!started_ && !aborted_); // a printer or file that could not start
        return;
    }
    ended_ = true;
    if (!started_)
        return;
    drawRun();
    failed_ = !painter_.end() || printer_->printerState() == QPrinter::Error;
    if (file_) { // whole, or the earlier file stays as it was
        pdf_.reset();
        QString reason = out_->reason();
        if (!failed_ && reason.isEmpty())
            reason = syncFile(); // the commit's own sync then finds nothing left to write
        if (failed_ || !reason.isEmpty() || !file_->commit()) {
            failed_ = true;
            error_ = reason.isEmpty() ? file_->errorString() : reason;
            file_->cancelWriting();
        }
        out_.reset();
        file_.reset();
    }
}

QString QtPrintSink::syncFile()
{
    // The system's reason ("File too large"), also where the whole document was
    // still in the file's buffer and only this flush meets the limit.
    errno = 0;
    if (!file_->flush())
        return errno ? systemError(errno) : file_->errorString();
    auto synced = std::async(std::launch::async, [fd = file_->handle()] { return ::fsync(fd) == 0 ? 0 : errno; });
    while (synced.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        if (waiting_)
            waiting_();
    const int error = synced.get();
    return error ? systemError(error) : QString();
}

void QtPrintSink::abort()
{
    if (ended_)
        return;
    ended_ = aborted_ = true;
    lineGlyphs_.clear();
    linePositions_.clear();
    if (!started_)
        return;
    if (!file_)
        printer_->abort(); // a printer that can cancel a job does
    painter_.end();
    pdf_.reset();
    out_.reset();
    file_.reset(); // never committed: nothing of it is left, an earlier file stays
}
