// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/walkthrough.h"

#include "game/host_text.h"

namespace kv {

namespace {

using Act = WalkthroughAction;
using Button = WalkthroughButton;

constexpr WalkthroughStep act(Act action) {
    return {.action = action};
}
constexpr WalkthroughStep say(std::string_view text) {
    return {.action = Act::Say, .text = text};
}
constexpr WalkthroughStep wait(double seconds) {
    return {.action = Act::Wait, .seconds = seconds};
}
constexpr WalkthroughStep climb(int first, int last) {
    return {.action = Act::ClimbLadder, .seconds = 0.7, .first = first, .last = last};
}
constexpr WalkthroughStep light(int row) {
    return {.action = Act::LightLadderRow, .first = row};
}
constexpr WalkthroughStep dim(int row) {
    return {.action = Act::DimLadderRow, .first = row};
}
constexpr WalkthroughStep blink(Button button, int times) {
    return {.action = Act::Blink, .button = button, .times = times};
}
constexpr WalkthroughStep effect(std::string_view file) {
    return {.action = Act::PlayEffect, .text = file};
}
// Answers B and C, the two that 50:50 takes away from the sample question.
constexpr WalkthroughStep answersBAndC(Act action) {
    return {.action = action, .first = 1, .last = 2};
}

// The script by its steps; step 1, the music's start, comes before it. Each explanation from
// step 3 on, except the ladder's second half which runs straight on, first forgets a Space
// pressed after the last pause.
constexpr WalkthroughStep kScript[] = {
    // 2: the screen, with the sample question.
    act(Act::ShowSampleQuestion),
    say("Сейчас перед вами открылся интерфейс игры!"),
    wait(4),
    // 3, 4: fifteen questions up the ladder.
    act(Act::ClearSkip),
    say("Главная цель в этой игре - ответить на 15 вопросов."),
    climb(1, 7),
    say("При ответе на каждый из них, вы получаете большую сумму, чем в предыдущем."),
    climb(8, 15),
    dim(15),
    // 5 .. 7: the two safe levels.
    act(Act::ClearSkip),
    say("В игре имеются также две несгораемые суммы, которые не пропадают при неправильном "
        "ответе на вопрос, это ..."),
    wait(7),
    act(Act::ClearSkip),
    say("1.000 рублей ..."),
    light(5),
    wait(3),
    dim(5),
    act(Act::ClearSkip),
    say("и 32.000 рублей."),
    light(10),
    wait(3),
    dim(10),
    // 8: the lifelines.
    act(Act::ClearSkip),
    say("Если вы затрудняетесь в ответе на вопрос, то можете взять одну из трёх подсказок ..."),
    wait(7),
    // 9: 50:50 takes B and C away for a while.
    act(Act::ClearSkip),
    say("50:50 - убирает два неверных варианта ответа"),
    blink(Button::Fifty, 2),
    act(Act::PauseMusic),
    effect("x50.wav"),
    wait(0.3),
    answersBAndC(Act::EmptyAnswers),
    act(Act::ResumeMusic),
    blink(Button::Fifty, 4),
    answersBAndC(Act::RestoreAnswers),
    // 10: the phone.
    act(Act::ClearSkip),
    say("Звонок другу - виртуальный звонок виртуальному другу"),
    blink(Button::Phone, 4),
    act(Act::PauseMusic),
    effect("zvon.wav"),
    wait(1),
    {.action = Act::SayFriendsAnswer, .text = "Ээээээ?.... Ну, наверно ответ Колумб?.."},
    act(Act::ResumeMusic),
    blink(Button::Phone, 3),
    // 11: the audience and its fixed vote.
    act(Act::ClearSkip),
    say("Помощь зала - зал голосует за варианты ответов"),
    blink(Button::Audience, 4),
    act(Act::PauseMusic),
    effect("zal.wav"),
    {.action = Act::WaitWhileSoundOn, .seconds = 7.1},
    act(Act::ShowVote),
    act(Act::ResumeMusic),
    blink(Button::Audience, 2),
    act(Act::EmptyVote),
    // 12: taking the money.
    act(Act::ClearSkip),
    say("Если вы неуверены в ответе и не хотите рисковать, то можете забрать выигранные деньги."),
    blink(Button::TakeMoney, 6),
    // 13: the end.
    act(Act::ClearSkip),
    say("Ну, вот пожалуй и все правила!"),
    wait(4),
};

} // namespace

SampleQuestion walkthroughSampleQuestion() {
    return {
        cp1251("Кто открыл Америку?"),
        {cp1251("Колумб"), cp1251("Людовик XVI"), cp1251("Индейцы"), cp1251("Её ещё не открыли")}};
}

std::span<const WalkthroughStep> walkthroughScript() {
    return kScript;
}

std::string walkthroughWords(const WalkthroughStep& step) {
    if (step.action == Act::SayFriendsAnswer) return phoneAnswerText(cp1251(step.text));
    return cp1251(step.text);
}

} // namespace kv
