#include "game/walkthrough.h"

#include "game/host_text.h"

namespace kv {

namespace {

using Act = WalkthroughAction;
using Button = WalkthroughButton;

constexpr WalkthroughStep act(int step, Act action) {
    return {.step = step, .action = action};
}
constexpr WalkthroughStep say(int step, std::string_view text) {
    return {.step = step, .action = Act::Say, .text = text};
}
constexpr WalkthroughStep wait(int step, double seconds) {
    return {.step = step, .action = Act::Wait, .seconds = seconds};
}
constexpr WalkthroughStep climb(int step, int first, int last) {
    return {.step = step, .action = Act::ClimbLadder, .seconds = 0.7, .first = first, .last = last};
}
constexpr WalkthroughStep light(int step, int row) {
    return {.step = step, .action = Act::LightLadderRow, .first = row};
}
constexpr WalkthroughStep dim(int step, int row) {
    return {.step = step, .action = Act::DimLadderRow, .first = row};
}
constexpr WalkthroughStep blink(int step, Button button, int times) {
    return {.step = step, .action = Act::Blink, .button = button, .times = times};
}
constexpr WalkthroughStep effect(int step, std::string_view file) {
    return {.step = step, .action = Act::PlayEffect, .text = file};
}
// Answers B and C, the two that 50:50 takes away from the sample question.
constexpr WalkthroughStep answersBAndC(int step, Act action) {
    return {.step = step, .action = action, .first = 1, .last = 2};
}

// Each explanation from step 3 on (except the ladder's second half, which runs straight on)
// first forgets a Space pressed after the last pause.
constexpr WalkthroughStep kScript[] = {
    act(2, Act::ShowSampleQuestion),
    say(2, "Сейчас перед вами открылся интерфейс игры!"),
    wait(2, 4),

    act(3, Act::ClearSkip),
    say(3, "Главная цель в этой игре - ответить на 15 вопросов."),
    climb(3, 1, 7),

    say(4, "При ответе на каждый из них, вы получаете большую сумму, чем в предыдущем."),
    climb(4, 8, 15),
    dim(4, 15),

    act(5, Act::ClearSkip),
    say(5, "В игре имеются также две несгораемые суммы, которые не пропадают при неправильном "
           "ответе на вопрос, это ..."),
    wait(5, 7),

    act(6, Act::ClearSkip),
    say(6, "1.000 рублей ..."),
    light(6, 5),
    wait(6, 3),
    dim(6, 5),

    act(7, Act::ClearSkip),
    say(7, "и 32.000 рублей."),
    light(7, 10),
    wait(7, 3),
    dim(7, 10),

    act(8, Act::ClearSkip),
    say(8, "Если вы затрудняетесь в ответе на вопрос, то можете взять одну из трёх подсказок ..."),
    wait(8, 7),

    act(9, Act::ClearSkip),
    say(9, "50:50 - убирает два неверных варианта ответа"),
    blink(9, Button::Fifty, 2),
    act(9, Act::PauseMusic),
    effect(9, "x50.wav"),
    wait(9, 0.3),
    answersBAndC(9, Act::EmptyAnswers),
    act(9, Act::ResumeMusic),
    blink(9, Button::Fifty, 4),
    answersBAndC(9, Act::RestoreAnswers),

    act(10, Act::ClearSkip),
    say(10, "Звонок другу - виртуальный звонок виртуальному другу"),
    blink(10, Button::Phone, 4),
    act(10, Act::PauseMusic),
    effect(10, "zvon.wav"),
    wait(10, 1),
    {.step = 10,
     .action = Act::SayFriendsAnswer,
     .text = "Ээээээ?.... Ну, наверно ответ Колумб?.."},
    act(10, Act::ResumeMusic),
    blink(10, Button::Phone, 3),

    act(11, Act::ClearSkip),
    say(11, "Помощь зала - зал голосует за варианты ответов"),
    blink(11, Button::Audience, 4),
    act(11, Act::PauseMusic),
    effect(11, "zal.wav"),
    {.step = 11, .action = Act::WaitWhileSoundOn, .seconds = 7.1},
    act(11, Act::ShowVote),
    act(11, Act::ResumeMusic),
    blink(11, Button::Audience, 2),
    act(11, Act::EmptyVote),

    act(12, Act::ClearSkip),
    say(12, "Если вы неуверены в ответе и не хотите рисковать, то можете забрать выигранные "
            "деньги."),
    blink(12, Button::TakeMoney, 6),

    act(13, Act::ClearSkip),
    say(13, "Ну, вот пожалуй и все правила!"),
    wait(13, 4),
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
