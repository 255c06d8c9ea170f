// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_fit.h"

#include "game/question_labels.h"
#include "ui/fonts.h"
#include "ui/qt_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>

namespace kv {
namespace {

// The size is set in pixels through pointsToPixels on the layout font.
QFontMetrics metricsAt(int points) {
    QFont font(QString::fromLatin1(kLayoutFont));
    font.setPixelSize(pointsToPixels(points));
    return QFontMetrics(font);
}

// Builds texts such as "the question needs 412 px wide, the label has 380".
std::string describe(const QString& what, int needed, int available, const char* unit) {
    return (what + QStringLiteral(" needs %1 px %2, the label has %3"))
        .arg(needed)
        .arg(QString::fromLatin1(unit))
        .arg(available)
        .toStdString();
}

} // namespace

std::vector<std::string> questionFitProblems(const QuestionRecord& question) {
    std::vector<std::string> problems;

    const QFontMetrics questionFont = metricsAt(question.QuestionFontSize);
    // A height of 10000 acts as an unbounded column: the text wraps at the label width and the
    // rect grows with its lines; a single word wider than the label makes the rect wider than the
    // label, which the next check catches.
    const QRect wrapped = questionFont.boundingRect(
        QRect(QPoint(0, 0), QSize(kQuestionLabel.width, 10000)),
        Qt::AlignHCenter | Qt::TextWordWrap, fromCp1251(question.Question));
    if (wrapped.width() > kQuestionLabel.width) {
        problems.push_back(describe(QStringLiteral("the question"), wrapped.width(),
                                    kQuestionLabel.width, "wide"));
    }
    if (wrapped.height() > kQuestionLabel.height) {
        problems.push_back(describe(QStringLiteral("the question"), wrapped.height(),
                                    kQuestionLabel.height, "high"));
    }

    // All four answers share one font size and are measured unwrapped, on one line.
    const QFontMetrics answerFont = metricsAt(question.AnswerFontSize);
    const std::string* answers[] = {&question.AnswerA, &question.AnswerB, &question.AnswerC,
                                    &question.AnswerD};
    for (int i = 0; i < 4; ++i) {
        const int width = answerFont.horizontalAdvance(fromCp1251(*answers[i]));
        // Every answer is compared with the same width, kNarrowestAnswerLabel.
        if (width > kNarrowestAnswerLabel) {
            // u'A' + i names the answers A to D in the order of the answers array.
            problems.push_back(describe(QStringLiteral("answer %1").arg(QChar(u'A' + i)), width,
                                        kNarrowestAnswerLabel, "wide"));
        }
    }
    return problems;
}

} // namespace kv
