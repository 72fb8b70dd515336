#pragma once
// Everything the calculator needs from the desktop it runs on: message boxes,
// the mouse pointer, keyboard focus and the file dialogs. The window implements
// it with Qt; tests implement it with a scripted fake.

#include <QString>
#include <optional>

#include <memory>

class CalcDetails;
class PrintSink;

class Desktop
{
public:
    enum class Icon { Information, Exclamation, Question };
    enum class Buttons { Ok, YesNo };
    enum class Answer { Ok, Yes, No };

    // Mouse pointer values as the program speaks of them.
    static constexpr int DefaultPointer = 0;
    static constexpr int Hourglass = 11;

    virtual ~Desktop() = default;

    virtual Answer messageBox(const QString &text, const QString &caption, Icon icon,
                              Buttons buttons) = 0;

    virtual int mousePointer() const = 0;
    virtual void setMousePointer(int pointer) = 0;

    // Gives the keyboard focus to the control with this object name.
    virtual void setFocus(const QString &control) = 0;

    // The Open and Save dialogs of Calculator Files; no value when cancelled.
    virtual std::optional<QString> openFileName(const QString &current) = 0;
    virtual std::optional<QString> saveFileName(const QString &current) = 0;

    // Shows the Calculation dialog over `details` modally until it is closed.
    virtual void showCalcDetails(CalcDetails &details) = 0;
    // Shows the search dialog; the text to look for when "Search" was pressed,
    // no value when it was cancelled or closed.
    virtual std::optional<QString> searchText() = 0;

    // The printer dialog: a sink for the chosen printer, or none when cancelled.
    virtual std::unique_ptr<PrintSink> openPrinter() = 0;
    // Shows the About box modally.
    virtual void showAbout() = 0;
};
