#include "print/QtPrintSink.h"

#include "io/SystemError.h"
#include "io/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

// Hands the PDF engine's bytes on to the file, keeping the system's word for
// the first write that failed (the file device says only "Unknown error").
class ReasonKeepingDevice : public QIODevice
{
    Q_OBJECT
public:
    explicit ReasonKeepingDevice(QFileDevice &file) : file_(file) { open(QIODevice::WriteOnly); }
    QString reason() const { return reason_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        errno = 0;
        const qint64 written = file_.write(data, size);
        if (written != size && reason_.isEmpty())
            reason_ = systemError(errno ? errno : EIO);
        return written;
    }

private:
    QFileDevice &file_;
    QString reason_;
};

PageSink::PageSink(QPagedPaintDevice &device) : device_(device)
{
    font_.setPointSize(12);
    // The job is laid out inside the page layout's margins, and those are never
    // narrower than a printer can print in (a PDF has none of its own).
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(false);
    const QMarginsF given = device.pageLayout().margins(QPageLayout::Millimeter);
    const auto atLeast = [](qreal m) { return std::max(m, MinimumMarginMm); };
    device.setPageMargins(
        QMarginsF(atLeast(given.left()), atLeast(given.top()), atLeast(given.right()), atLeast(given.bottom())),
        QPageLayout::Millimeter);
}

PageSink::~PageSink() { endDocument(); }

bool PageSink::ready()
{
    if (ended_)
        return false;
    if (!started_) {
        const QRect paint = device_.pageLayout().paintRectPixels(int(resolution()));
        if (widest_ > paint.width() && paint.width() > 0)
            scale_ = paint.width() / widest_;
        pageHeight_ = paint.height() / scale_;
        painted_ = startDevice();
        if (painted_ && painter_.begin(painted_)) {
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

QtPrintSink::QtPrintSink(std::unique_ptr<QPrinter> printer, std::function<void()> waiting)
    : PageSink(*printer), printer_(std::move(printer)), waiting_(std::move(waiting))
{
}

QtPrintSink::~QtPrintSink() { endDocument(); } // while the file is still this sink's to keep

QString QtPrintSink::outputFile() const
{
    return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

QPagedPaintDevice *QtPrintSink::startDevice()
{
    if (printer_->outputFormat() != QPrinter::PdfFormat || printer_->outputFileName().isEmpty())
        return printer_.get();
    const QString path = printer_->outputFileName();
    // Asked before anything opens it: a FIFO would wait for a reader, a device
    // is no file to keep.
    if (const std::optional<QString> refused = refusedTarget(path)) {
        setError(*refused);
        return nullptr;
    }
    file_ = std::make_unique<QSaveFile>(path);
    if (!file_->open(QIODevice::WriteOnly)) {
        setError(file_->errorString());
        file_.reset();
        return nullptr;
    }
    out_ = std::make_unique<ReasonKeepingDevice>(*file_);
    pdf_ = std::make_unique<QPdfWriter>(out_.get());
    pdf_->setResolution(printer_->resolution());
    pdf_->setPageLayout(printer_->pageLayout());
    pdf_->setPdfVersion(printer_->pdfVersion());
    pdf_->setTitle(printer_->docName());
    pdf_->setCreator(printer_->creator());
    return pdf_.get();
}

PageSink::Face &PageSink::face()
{
    const int points = font_.pointSize();
    if (face_ && facePoints_ == points)
        return *face_;
    auto it = faces_.find(points);
    if (it == faces_.end()) {
        Face f;
        const QFontMetricsF fm(font_, &device_);
        f.lineSpacing = fm.lineSpacing();
        f.ascent = fm.ascent();
        f.averageCharWidth = fm.averageCharWidth();
        f.raw = QRawFont::fromFont(font_);
        f.raw.setPixelSize(points * resolution() / 72.0);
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
bool PageSink::layOut(const QString &text, qreal x, bool draw, qreal &advance)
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

void PageSink::drawRun()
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

void PageSink::reserveWidth(int column, const QString &text)
{
    const int points = font_.pointSize();
    font_.setPointSize(PrintJob::RowPoints);
    const Face &f = face();
    qreal advance = 0;
    if (!layOut(text, 0, false, advance)) {
        advance = QFontMetricsF(font_, &device_).horizontalAdvance(text);
    }
    widest_ = std::max(widest_, (column - 1) * f.averageCharWidth + advance);
    font_.setPointSize(points);
}

void PageSink::setFontSize(int points)
{
    if (points == font_.pointSize())
        return;
    font_.setPointSize(points);
    if (ready())
        painter_.setFont(font_);
}

qreal PageSink::lineHeight() { return face().lineSpacing; }

void PageSink::beginPage()
{
    drawRun();
    painted_->newPage();
    painter_.resetTransform();
    painter_.scale(scale_, scale_);
    ++pages_;
    y_ = 0;
    x_ = 0;
    pageFull_ = false;
}

void PageSink::emptyLine()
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

void PageSink::printAt(int column, const QString &text)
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
        advance = QFontMetricsF(font_, &device_).horizontalAdvance(text);
    }
    x_ = std::max(target + advance, qreal(1));
}

void PageSink::endLine()
{
    if (!ready())
        return;
    y_ += lineHeight();
    x_ = 0;
}

void PageSink::newPage()
{
    if (!ready())
        return;
    breakAsked_ = true;
    spaceAfterBreak_ = 0;
}

void PageSink::endPainting()
{
    if (painter_.isActive()) {
        drawRun();
        painter_.end();
    }
}

void PageSink::endDocument()
{
    if (ended_) {
        failed_ = failed_ || (!started_ && !aborted_); // a printer or file that could not start
        return;
    }
    ended_ = true;
    if (!started_)
        return;
    drawRun();
    failed_ = !finishDevice(painter_.end());
}

bool QtPrintSink::finishDevice(bool drawn)
{
    bool ok = drawn && printer_->printerState() != QPrinter::Error;
    if (file_) { // whole, or the earlier file stays as it was
        pdf_.reset();
        QString reason = out_->reason();
        if (ok && reason.isEmpty())
            reason = syncFile(); // the commit's own sync then finds nothing left to write
        if (!ok || !reason.isEmpty() || !file_->commit()) {
            ok = false;
            setError(reason.isEmpty() ? file_->errorString() : reason);
            file_->cancelWriting();
        }
        out_.reset();
        file_.reset();
    }
    return ok;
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

void PageSink::abort()
{
    if (ended_)
        return;
    ended_ = aborted_ = true;
    lineGlyphs_.clear();
    linePositions_.clear();
    if (!started_)
        return;
    cancelDevice();
    painter_.end();
}

void QtPrintSink::cancelDevice()
{
    if (!file_)
        printer_->abort(); // a printer that can cancel a job does
    else
        endPainting(); // the PDF writer is let go of before it
    pdf_.reset();
    out_.reset();
    file_.reset(); // never committed: nothing of it is left, an earlier file stays
}

#include "QtPrintSink.moc"
