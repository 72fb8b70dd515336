#include "ui/QtPrintSink.h"

#include <QFile>
#include <QFontMetricsF>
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

void QtPrintSink::reserveWidth(int column, const QString &text)
{
    QFont rowFont = font_;
    rowFont.setPointSize(PrintJob::RowPoints);
    const QFontMetricsF fm(rowFont, printer_.get());
    widest_ = std::max(widest_, (column - 1) * fm.averageCharWidth() + fm.horizontalAdvance(text));
}

void QtPrintSink::setFontSize(int points)
{
    font_.setPointSize(points);
    if (ready())
        painter_.setFont(font_);
}

qreal QtPrintSink::lineHeight() const { return QFontMetricsF(font_, printer_.get()).lineSpacing(); }

qreal QtPrintSink::pageHeight() const
{
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).height() / scale_;
}

void QtPrintSink::beginPage()
{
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
    const QFontMetricsF fm(font_, printer_.get());
    const qreal target = (column - 1) * fm.averageCharWidth();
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
    // Numbers read left to right in any layout; a description goes its own text's way.
    painter_.setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    painter_.drawText(QPointF(target, y_ + fm.ascent()), text);
    x_ = std::max(target + fm.horizontalAdvance(text), qreal(1));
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
    failed_ = !painter_.end() || printer_->printerState() == QPrinter::Error;
    // A PDF whose writing failed on the way (no room, a size limit) lacks its end.
    if (!failed_ && printer_->outputFormat() == QPrinter::PdfFormat) {
        QFile pdf(printer_->outputFileName());
        failed_ = !pdf.open(QIODevice::ReadOnly) || pdf.size() < 16 || !pdf.seek(pdf.size() - 16) ||
                  !pdf.read(16).contains("%%EOF");
    }
}
