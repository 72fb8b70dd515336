#pragma once
// Random sessions of every kind of action on the headless document: keys, a
// description, a click on a cell, Edit + Calculate, Delete, Clear Table, New,
// Save As and Open (files in a folder given), answered as a user might.

#include "SessionFixture.h"

#include "table/CalcDetails.h"

#include <QRandomGenerator>
#include <functional>

// Drives `f` through `steps` random actions of every kind, files in `dir`.
inline void randomSession(Fixture &f, const QString &dir, quint32 seed, int steps, const std::function<void()> &after)
{
    QRandomGenerator random(seed);
    for (int step = 0; step < steps; ++step) {
        const int action = random.bounded(30);
        f.desk.answers.clear();
        f.desk.files.clear();
        f.desk.detailScripts.clear();
        if (action < 18) {
            f.keys(QString(QChar(u"0123456789.+-*/=CE"[action])));
        } else if (action == 18) {
            f.keys(QStringLiteral("{Item %1}").arg(step));
        } else if (action == 19) {
            f.select(random.bounded(f.calc.Grid.Rows()), random.bounded(3));
        } else if (action == 20) {
            const QString number = QString::number(1 + random.bounded(500));
            f.desk.detailScripts.push_back([number](CalcDetails &d) {
                d.txtNumber = number;
                d.cmdCalculate_Click();
            });
            f.table.EditCalc();
        } else if (action == 21) {
            f.desk.answers.push_back(Desktop::Answer::Yes);
            f.table.DeleteCalc();
        } else if (action == 22) {
            f.desk.answers.push_back(Desktop::Answer::No);
            f.table.ClearGrid();
        } else if (action == 23) {
            f.desk.answers.push_back(Desktop::Answer::No);
            f.files.NewTable();
        } else if (action < 27) {
            f.desk.answers.push_back(Desktop::Answer::Yes); // overwrite an existing file
            f.desk.answers.push_back(Desktop::Answer::Yes); // even when another table wrote it since (after an undo)
            f.desk.files.push_back(dir + QStringLiteral("/t%1.cal").arg(random.bounded(2)));
            f.files.SaveTableAs();
        } else {
            f.desk.answers.push_back(Desktop::Answer::No);
            f.desk.files.push_back(dir + QStringLiteral("/t%1.cal").arg(random.bounded(2)));
            f.files.OpenFile();
        }
        after();
    }
}
