#pragma once
// Prints on a QPrinter as a line printer would: lines of the current font's
// height from the top of the page, print columns one average character wide.
// A line of text that does not fit at the foot of a page begins the next page;
// an empty line that does not fit is dropped. A new page asked for begins only
// with the next line of text. When the widest line would run past the right
// edge, the whole job is scaled down alike. The page's margins are at least 10 mm.

#include "files/PrintJob.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

class QtPrintSink : public PrintSink
{
public:
    static constexpr qreal MinimumMarginMm = 10;

    explicit QtPrintSink(std::unique_ptr<QPrinter> printer);
    ~QtPrintSink() override;

    void setFontSize(int points) override;
    void emptyLine() override;
    void printAt(int column, const QString &text) override;
    void endLine() override;
    void newPage() override;
    void endDocument() override;
    void reserveWidth(int column, const QString &text) override;
    int pagesBegun() const override { return pages_; }
    bool failed() const override { return failed_; }

    // The factor the job is drawn at (1 unless the widest line needed less).
    qreal scale() const { return scale_; }

private:
    bool ready();
    qreal lineHeight() const;
    qreal pageHeight() const; // in the scaled units the job is drawn in
    void beginPage();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    bool started_ = false;
    bool ended_ = false;
    bool failed_ = false;
    qreal widest_ = 0; // the widest line reserved, unscaled
    qreal scale_ = 1;
    int pages_ = 0;
    bool breakAsked_ = false;   // newPage() was called; the page begins with the next text
    qreal spaceAfterBreak_ = 0; // empty lines asked for since then
    bool pageFull_ = false;     // an empty line did not fit: the next text begins a page
    qreal x_ = 0;               // from the left of the printable area; 0 = nothing on the line yet
    qreal y_ = 0;               // top of the current line
};
