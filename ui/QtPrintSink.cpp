#include "ui/QtPrintSink.h"

#include <QFontMetricsF>

QtPrintSink::QtPrintSink(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) { font_.setPointSize(12); }

QtPrintSink::~QtPrintSink() { endDocument(); }

bool QtPrintSink::ready()
{
    if (ended_)
        return false;
    if (!started_) {
        started_ = painter_.begin(printer_.get());
        ended_ = !started_; // a printer that cannot start prints nothing
        if (started_)
            painter_.setFont(font_);
    }
    return started_;
}

void QtPrintSink::setFontSize(int points)
{
    font_.setPointSize(points);
    if (ready())
        painter_.setFont(font_);
}

qreal QtPrintSink::lineHeight() const { return QFontMetricsF(font_, printer_.get()).lineSpacing(); }

void QtPrintSink::nextLine()
{
    y_ += lineHeight();
    x_ = 0;
    // A page that is full goes on to the next, as a line printer does.
    if (y_ + lineHeight() > printer_->pageLayout().paintRectPixels(printer_->resolution()).height())
        newPage();
}

void QtPrintSink::emptyLine()
{
    if (!ready())
        return;
    nextLine();
}

void QtPrintSink::printAt(int column, const QString &text)
{
    if (!ready())
        return;
    const QFontMetricsF fm(font_, printer_.get());
    const qreal target = (column - 1) * fm.averageCharWidth();
    if (x_ > target)
        nextLine();
    painter_.drawText(QPointF(target, y_ + fm.ascent()), text);
    x_ = target + fm.horizontalAdvance(text);
}

void QtPrintSink::endLine()
{
    if (ready())
        nextLine();
}

void QtPrintSink::newPage()
{
    if (!ready())
        return;
    printer_->newPage();
    x_ = 0;
    y_ = 0;
}

void QtPrintSink::endDocument()
{
    if (started_ && !ended_)
        painter_.end();
    ended_ = true;
}
