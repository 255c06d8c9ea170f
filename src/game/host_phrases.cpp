// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/host_phrases.h"

#include "data/random_source.h"
#include "game/host_text.h"
#include "game/money_ladder.h"

#include <span>

namespace kv {
namespace {

// A phrase, or two where the host's words depend on the game: `pattern` is said when the
// condition holds (or there is none), `otherwise` when it does not.
struct Row {
    // Said when condition is null or true; may hold {NAME}-style slots filled from the
    // HostContext.
    std::string_view pattern;
    // Null means the row is unconditional and otherwise is never read.
    bool (*condition)(const HostContext&) = nullptr;
    // Empty for unconditional rows; read only when condition returns false.
    std::string_view otherwise = {};
};

// Level 1 is the first question; the session's level is 0 only before any question is shown.
bool firstQuestion(const HostContext& c) {
    return c.level == 1;
}
bool fiftyLeft(const HostContext& c) {
    return c.fiftyAvailable;
}
bool audienceLeft(const HostContext& c) {
    return c.audienceAvailable;
}
bool phoneLeft(const HostContext& c) {
    return c.phoneAvailable;
}
// These four test the count of unused lifelines (0..3) rather than any single one.
bool allThreeLeft(const HostContext& c) {
    return c.lifelinesLeft() == 3;
}
bool twoLeft(const HostContext& c) {
    return c.lifelinesLeft() == 2;
}
bool lastOneLeft(const HostContext& c) {
    return c.lifelinesLeft() == 1;
}
bool anyLeft(const HostContext& c) {
    return c.lifelinesLeft() != 0;
}

// Every row is unconditional; {BR} and {TITLE} get no value from contextSlot, so what they become
// is up to fillSlots.
constexpr Row kGameStart[] = {
    {"Мы начинаем игру:{BR}{TITLE}"},
    {"Итак, мы начинаем игру:{BR}{TITLE}"},
    {"Итак, мы, вместе с игроком {NAME} начинаем игру:{BR}{TITLE}"},
    {"Сегодня {NAME} попытается выиграть миллион рублей на игре:{BR}{TITLE}"},
    {"Ну, {NAME}, давайте приступим к походу на миллион рублей!"},
    {"Приветствую вас на игре: {TITLE}"},
};

// Rows 1 and 2 switch wording on the first question: at level 1 the first text is said, at level 3
// the otherwise text with {N} = 3.
constexpr Row kNextQuestion[] = {
    {"Итак! Вопрос № {N}."},
    {"Начало игры и первый вопрос.", firstQuestion, "Мы продолжаем игру и вопрос № {N}."},
    {"Первый вопрос и {PRIZE} рублей.", firstQuestion, "Следующий вопрос и {PRIZE} рублей."},
    {"Соберитесь и постарайтесь ответить на {N}-ый вопрос."},
    {"Я знаю, вы ответите на {N} вопрос."},
    {"Следующий вопрос."},
    {"Очередной вопрос."},
};

constexpr Row kAnswerAccepted[] = {
    {"Ваш ответ принят."},   {"Ответ принят."}, {"Принято!"}, {"Ваш ответ окончательно принят."},
    {"Я принял ваш ответ."},
};

constexpr Row kRightAnswer[] = {
    {"Совершенно верно!"},
    {"Абсолютно правильно!"},
    {"Правильно!"},
    {"Я завидую вашей уверенности! Правильно!"},
    {"На этот раз вам повезло!"},
    {"Сегодня фортуна вам улыбается!"},
    {"Вашей эрудиции можно только завидовать!"},
    {"Отлично! Так держать!"},
    {"И это без сомнений правильный ответ!"},
    {"Точно в цель!"},
    {"Вот это да, вам так везёт!"},
    {"Конечно это верный ответ!"},
    {"Правильный ответ!"},
    {"Верный ответ!"},
    {"Откуда вы знали! Верно!!"},
    {"Вы не ошиблись! Это верный ответ!"},
    {"С вашей логикой нельзя спорить, совершенно верно!!"},
    {"Точно!"},
    {"В точку!"},
    {"Я поражаюсь вашей интуиции!"},
};

// {ANSWER} is the right answer's text as shown, taken from the context built by hostContext.
constexpr Row kWrongAnswer[] = {
    {"Неправильно! Ответ {ANSWER}."},
    {"Правильный ответ {ANSWER}! Вы проиграли!"},
    {"{NAME} вы не правы, верный ответ {ANSWER}!"},
    {"Вы ответили неверно! Игра окончена."},
    {"К сожалению, в этот раз вы не добрались до миллиона."},
    {"Не расстраивайтесь - это всего лишь игра."},
    {"Да, фортуна не на вашей стороне..."},
    {"Может в следующий раз повезёт больше."},
    {"Главное - участие."},
    {"Спасибо за игру может ещё сыграем."},
    {"Вы ошиблись!"},
    {"Неверно!"},
    {"Это ложный ответ!"},
    {"Как же вы так?.."},
};

constexpr Row kFiftyFifty[] = {
    {"Компьютер, уберите пожалуйста два неверных варианта ответов."},
    {"Уважаемый компьютер, уберите два неверных варианта ответов."},
    {"Копм, убери два неверных варианта ответов."},
    {"Компьютер, не изволите ли вы убрать два неверных варианта ответов."},
    {"Компьютер, пожалуйста убери два неверных варианта ответов."},
};

// {WON} is wonMoney at the moment the phrase is filled.
constexpr Row kMoneyTaken[] = {
    {"Вы взяли деньги, и теперь они ваши! Как бы ответили, если бы продолжали играть?"},
    {"Поздравляем вас с выигрышем в {WON} рублей! Какой ответ вы бы выбрали?"},
    {"Вы  играли достойно и теперь забираете с собой {WON} рублей! Какой ответ вам был больше "
     "по душе?"},
    {"Вы всё равно победитель игры {TITLE} Выберите какой-нибудь ответ, можно наугад!"},
};

constexpr Row kPickRightAfterTaking[] = {
    {"Вы бы ответили правильно! Но не расстраивайтесь, вы всё равно участник нашей игры!"},
    {"Если бы вы играли, то ответили бы правильно!"},
    {"Вы верно угадали! Но рисковать не стоило, вы поступили разумно!"},
    {"Верный ответ! Фортуна была на вашей стороне!"},
};

constexpr Row kPickWrongAfterTaking[] = {
    {"Вы правильно сделали, что взяли деньги!"},
    {"Вы ответили бы не верно!"},
    {"Вы ответили бы не правильно! Правильный ответ {ANSWER} !"},
    {"Вы вовремя остановились, ведь верный ответ {ANSWER} !"},
};

// All rows are fixed texts; no slot is filled.
constexpr Row kMillion[] = {
    {"Вы миллионер! Искренне поздравляем вас!"},
    {"Поздравляем вас! Вы выиграли 1.000.000 рублей!"},
    {"Наши поздравления! Миллионером становится не каждый!"},
    {"Вы дошли до максимального выигрыша в 1.000.000 рублей!"},
    {"Это просто невероятно! Поздравляем вас!"},
    {"В наши дни миллионеры редкость! Поздравляем вас!"},
    {"Поздравляем вас! Теперь вы богач! Не хотите ли зайти в магазин (Главное меню => Рекорды "
     "=> Магазин)"},
};

// The audience tables hold fixed texts and are drawn through messages like the other groups.
constexpr Row kAudienceVoting[] = {
    {"Сейчас дорогие зрители проголосуют за варианты ответов..."},
    {"Голосуем..."},
    {"Итак, зал голосует..."},
    {"Зал, голосуйте..."},
    {"Сейчас мы посмотрим, что думают наши уважаемые зрители..."},
    {"Итак зрители, приготовьтесь отвечать..."},
};

constexpr Row kAudienceVoted[] = {
    {"Зал проголосовал!"},      {"Результаты голосования готовы!"},
    {"Голосование завершено!"}, {"Зрители закончили..."},
    {"Зал закончил!"},          {"Результаты готовы!"},
};

// The array is sized by kSafeLevelTimerRows, the same bound thinkingTimerPhrase draws from; more
// listed rows than that bound would not compile.
constexpr Row kSafeLevelTimer[kSafeLevelTimerRows] = {
    {"Можете ответить наугад, вы ведь ничего не теряете."},
    {"При ответе на этот вопрос вы ничего не потеряете!"},
    {"{NAME}, ответьте наугад, вы только что заработали несгораемую сумму {SAFE}рублей!"},
    {"Может попробуете угадать?"},
    {"Несгораемая сумма ваша! Ответьте наугад!"},
    {"Не бойтесь, {SAFE} рублей стопроцентно ваши."},
    {"Вам нечего терять!"},
    {"Как бы вы не ответили, несгораемая сумма всё равно не пропадет!"},
};

// The rows of the general timer table that speak; the rest of its draws fall silent.
constexpr Row kGeneralTimer[] = {
    {"Думайте, у вас ещё есть время!"},
    {"Мы вас ждём."},
    {"{NAME}, вы не уснули?.."},
    {"Ну, так что вы решили?"},
    {"Как поступим?"},
    {"Какой ответ вы выбрали?"},
    {"Вы будете отвечать или берёте деньги?"},
    {"У вас ещё есть подсказка 50 на 50!", fiftyLeft,
     "Жаль у вас нет подсказки 50 на 50, а то она сейчас бы пригодилась!"},
    {"Вы можете воспользоваться подсказкой зала!", audienceLeft,
     "К сожалению зал вам не может помочь."},
    {"Может позвоним кому-нибудь?", phoneLeft,
     "Подсказку звонок другу вы уже использовали, а она бы сейчас так пригодилась!"},
    {"У вас ещё мешок подсказок, не хотите ими воспользоваться?", allThreeLeft,
     "Соберитесь, я знаю, что вы ответите правильно!"},
    {"У вас ещё две подсказки, может возьмёте одну?", twoLeft,
     "Вы знаете ответ, просто вам нужно сосредоточится!"},
    {"Можете взять последнюю подсказку.", lastOneLeft, "Время есть постарайтесь вспомнить."},
    {"У вас же ещё есть подсказки, что же вы их не берёте?", anyLeft,
     "Жаль у вас нет больше подсказок."},
    {"Вам ещё не надоело мучится над этим вопросом? Берите деньги или отвечайте наугад."},
    {"У вас, {NAME}, накопилось уже {WON} рублей, вы не хотите их взять?"},
    {"Если вы, {NAME}, ответите неверно, то потеряете {LOSS} рублей, вы не хотите взять "
     "деньги?"},
    {"Жаль я вам подсказать не могу."},
    {"Не смотрите на зрителей, они не знают!"},
    {"Не проще ли взять деньги?"},
    {"Жаль я вам подсказать не могу."},
    {"Если вы проиграете, это ещё не конец света."},
    {"Вы ведь начали играть не ради денег, а ради игры, ни так ли?"},
    {"Игра это не самое главное в жизни!"},
};

// Only the twelve groups listed have tables here; the two timer tables are reached through their
// own functions instead. A group not listed gets an empty span, and messages then returns nothing.
std::span<const Row> rowsOf(HostGroup group) {
    switch (group) {
    case HostGroup::GameStart:
        return kGameStart;
    case HostGroup::NextQuestion:
        return kNextQuestion;
    case HostGroup::AnswerAccepted:
        return kAnswerAccepted;
    case HostGroup::RightAnswer:
        return kRightAnswer;
    case HostGroup::WrongAnswer:
        return kWrongAnswer;
    case HostGroup::FiftyFifty:
        return kFiftyFifty;
    case HostGroup::MoneyTaken:
        return kMoneyTaken;
    case HostGroup::PickRightAfterTaking:
        return kPickRightAfterTaking;
    case HostGroup::PickWrongAfterTaking:
        return kPickWrongAfterTaking;
    case HostGroup::Million:
        return kMillion;
    case HostGroup::AudienceVoting:
        return kAudienceVoting;
    case HostGroup::AudienceVoted:
        return kAudienceVoted;
    }
    return {};
}

// Numbers go through plainAmount. {PRIZE} is the current level's prize, and {LOSS} is what a wrong
// answer would cost: were wonMoney 5000 and safeMoney 1000, it would read 4000. Any other name
// gives nullopt.
std::optional<std::string> contextSlot(const HostContext& c, std::string_view name) {
    if (name == "NAME") return c.playerName;
    if (name == "N") return plainAmount(c.level);
    if (name == "PRIZE") return plainAmount(MoneyLadder::prize(c.level));
    if (name == "WON") return plainAmount(c.wonMoney);
    if (name == "SAFE") return plainAmount(c.safeMoney);
    if (name == "LOSS") return plainAmount(c.wonMoney - c.safeMoney);
    if (name == "ANSWER") return c.correctAnswerText;
    return std::nullopt;
}

std::string say(const Row& row, const HostContext& context) {
    // A row without a condition always says its pattern; otherwise the condition, checked against
    // this context, picks pattern or otherwise.
    const bool first = row.condition == nullptr || row.condition(context);
    return fillSlots(first ? row.pattern : row.otherwise,
                     [&](std::string_view name) { return contextSlot(context, name); });
}

std::optional<std::string> sayRow(std::span<const Row> rows, int row, const HostContext& context) {
    // Negative rows and rows past the end give nullopt instead of reading outside the table. The
    // timer functions turn that into an empty phrase.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return std::nullopt;
    return say(rows[static_cast<std::size_t>(row)], context);
}

} // namespace

// The context copies the session's values, so a phrase built from it does not follow later changes
// to the session.
HostContext hostContext(const GameSession& session, std::string_view playerName,
                        const AnswerTexts& shown) {
    HostContext context;
    context.playerName = playerName;
    context.level = session.level;
    context.wonMoney = session.wonMoney;
    context.safeMoney = session.safeMoney;
    context.fiftyAvailable = session.fiftyAvailable;
    context.audienceAvailable = session.audienceAvailable;
    context.phoneAvailable = session.phoneAvailable;
    // The right answer's text comes from the shown texts, not the question record. A slot blanked
    // there yields an empty text; a correctAnswer with no slot leaves the default text.
    if (const auto slot = answerSlot(session.correctAnswer))
        context.correctAnswerText = shown[static_cast<std::size_t>(*slot)];
    return context;
}

int phraseCount(HostGroup group) {
    return static_cast<int>(rowsOf(group).size());
}

// Picks a fixed row with no draw; out-of-range rows give nullopt via sayRow.
std::optional<std::string> hostPhrase(HostGroup group, int row, const HostContext& context) {
    return sayRow(rowsOf(group), row, context);
}

std::optional<std::string> messages(HostGroup group, const HostContext& context,
                                    RandomSource& random) {
    const int count = phraseCount(group);
    // An empty group returns before the source is reseeded or drawn from.
    if (count == 0) return std::nullopt;
    // Each phrase reseeds before its single draw of count rows; a draw outside the table would
    // still end as nullopt in sayRow.
    random.reseed();
    return hostPhrase(group, random.random(count), context);
}

// True only when something has been won and none of it can be lost, as after a right answer on a
// safe level, where judge sets both sums to the same figure. At the start both are 0, so the
// general table is used.
bool thinkingUsesSafeLevelTable(const HostContext& context) {
    return context.safeMoney == context.wonMoney && context.wonMoney != 0;
}

std::string safeLevelTimerPhrase(int row, const HostContext& context) {
    return sayRow(kSafeLevelTimer, row, context).value_or("");
}

// kGeneralTimer lists fewer rows than some draws reach; those rows fall outside the table and give
// an empty string, so the host says nothing.
std::string generalTimerPhrase(int row, const HostContext& context) {
    return sayRow(kGeneralTimer, row, context).value_or("");
}

std::string thinkingTimerPhrase(const HostContext& context, RandomSource& random) {
    random.reseed();
    // The choice of table is made after reseeding. Then one draw is taken from that table's row
    // count: kSafeLevelTimerRows or kGeneralTimerRows.
    if (thinkingUsesSafeLevelTable(context))
        return safeLevelTimerPhrase(random.random(kSafeLevelTimerRows), context);
    return generalTimerPhrase(random.random(kGeneralTimerRows), context);
}

} // namespace kv
