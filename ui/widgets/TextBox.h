#pragma once
// A multi-line text box that holds at most a given number of characters and in
// which Enter types nothing (the text wraps, it never breaks into lines).

#include <QPlainTextEdit>

class TextBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    TextBox(int maxLength, QWidget *parent = nullptr);
    int maxLength() const { return maxLength_; }
    QString text() const { return toPlainText(); }
    // Replaces the text (cut to the limit) unless it is already the same.
    void setText(const QString &text);
    // Refuses characters a Calculator File cannot hold, typed, pasted or dropped.
    void setCodePageOnly(bool on) { codePageOnly_ = on; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    int room() const;
    int maxLength_;
    bool codePageOnly_ = false;
};
