#pragma once
// Everything the main window owns for the whole run, without any widget: the
// Calculation Table, the read-out, the description, the keypad's state, the
// current file name and TableChanged. Operations of every part of the program
// work on it; the window is a view that follows its signals.

#include "engine/CalcTable.h"
#include "engine/CalcValue.h"

#include <QObject>
#include <QString>

class Desktop;

enum class EntryState { Empty, Nums, Ops, None, CE, Neg };

class Calculator : public QObject
{
    Q_OBJECT
public:
    static constexpr int DescriptionMaxLength = 35;
    static const QString TitlePrefix;

    explicit Calculator(Desktop &desktop, QObject *parent = nullptr);

    Desktop &desktop() const { return desktop_; }
    CalcTable Grid;

    // The start-up state of the window: column widths, read-out "0.", keypad state,
    // TableChanged cleared, default pointer.
    void Form_Load();

    const QString &ReadOut() const { return readOut_; }
    void setReadOut(const QString &text);

    const QString &Description() const { return description_; }
    void setDescription(const QString &text);

    // Empty means untitled; the title follows it.
    const QString &FileName() const { return fileName_; }
    void setFileName(const QString &name);
    QString Title() const;

    bool TableChanged = false;

    // Keypad state.
    EntryState State = EntryState::Empty;
    bool DecimalEntered = false;
    int OperandCount = 0;
    CalcValue RunningResult;
    CalcValue SecondOperand;
    CalcValue PendingOperator;
    CalcValue EnteredNumber;

    // The table reset to its one empty entry row (New, Open, Clear Table).
    void resetTable();

signals:
    void readOutChanged(const QString &text);
    void descriptionChanged(const QString &text);
    void titleChanged(const QString &title);

private:
    Desktop &desktop_;
    QString readOut_ = QStringLiteral("0.");
    QString description_;
    QString fileName_;
};
