/*
 * NumberFilter keeps the box's last text, refreshed on each textChanged, and compares each
 * proposed text with it to find the single replaced stretch, which
 * CalcDetails::numberInsertAccepted judges. CodePageFilter drops characters that keepCp1252
 * removes and moves the caret back by the number dropped before it.
 */
#include "ui/widgets/EntryFilters.h"

#include "codec/CodePage.h"
#include "table/CalcDetails.h"

#include <QLineEdit>

NumberFilter::NumberFilter(QLineEdit *box) : QValidator(box), before_(box->text())
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { before_ = text; });
}

QValidator::State NumberFilter::validate(QString &input, int &) const
{
    // The change as one replaced stretch: what stands between the common start and end.
    const qsizetype most = std::min(before_.size(), input.size());
    qsizetype start = 0;
    while (start < most && before_.at(start) == input.at(start))
        ++start;
    qsizetype end = 0;
    while (end < most - start && before_.at(before_.size() - 1 - end) == input.at(input.size() - 1 - end))
        ++end;
    QString inserted = input.mid(start, input.size() - end - start);
    if (inserted.isEmpty())
        return Acceptable; // only deleted
    const auto replaced = static_cast<int>(before_.size() - end - start);
    if (!CalcDetails::numberInsertAccepted(before_, static_cast<int>(start), replaced, inserted))
        return Invalid;
    input.replace(start, inserted.size(), inserted); // points as the locale writes them
    return Acceptable;
}

QValidator::State CodePageFilter::validate(QString &input, int &pos) const
{
    const QString kept = keepCp1252(input);
    if (kept.size() != input.size()) {
        // Example: in "aXb" with the caret at 3, if X is dropped then the kept text before the
        // caret is 1 shorter, so the caret moves to 2.
        pos -= static_cast<int>(input.left(pos).size() - keepCp1252(input.left(pos)).size());
        input = kept;
    }
    return Acceptable;
}
