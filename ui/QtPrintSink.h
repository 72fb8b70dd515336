#pragma once
// Prints on a QPrinter as a line printer would: lines of the current font's
// height from the top of the page, print columns one average character wide.

#include "files/PrintJob.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

class QtPrintSink : public PrintSink
{
public:
    explicit QtPrintSink(std::unique_ptr<QPrinter> printer);
    ~QtPrintSink() override;

    void setFontSize(int points) override;
    void emptyLine() override;
    void printAt(int column, const QString &text) override;
    void endLine() override;
    void newPage() override;
    void endDocument() override;

private:
    bool ready();
    qreal lineHeight() const;
    void nextLine();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    bool started_ = false;
    bool ended_ = false;
    qreal x_ = 0; // from the left of the printable area; 0 = nothing on the line yet
    qreal y_ = 0; // top of the current line
};
