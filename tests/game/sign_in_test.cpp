// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sign_in.h"

#include "data/text_encoding.h"
#include "game/host_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The name box decides the host's words, the blinking box and whether the game may start.
TEST(SignIn, NameDecidesPromptAndStart) {
    // One row of the table: the typed name, whether a player file already has it, and the refusal
    // the player table would give it as a new name, then every field evaluateSignIn is expected to
    // return.
    struct Row {
        const char* name;
        std::optional<std::string> typed; // UTF-8; nothing = not representable
        bool known;
        NewNameRefusal refusal; // the table's verdict on a new name
        SignInState state;
        bool start;
        // Whether the password box is offered; only the new-player row expects it.
        bool password;
        BlinkingBox blinking;
        // Expected host text in UTF-8, or nullptr where the row only requires some non-empty
        // explanation.
        const char* text;
    };
    const auto none = NewNameRefusal::None;
    // The last two rows differ only in `known`: the same TableFull refusal blocks a new name but
    // is ignored for a known one, which still gets the greeting and a live start; the three blanks
    // show that spaces count towards the three-character minimum.
    const Row rows[] = {
        {"empty box", "", false, none, SignInState::NoName, false, false, BlinkingBox::Name,
         "Введите свое имя в окне имени пользователя или выберите существующее."},
        {"two letters", "Ив", false, none, SignInState::TooShort, false, false, BlinkingBox::Name,
         "Ваше имя не должно быть менее трёх символов!"},
        {"three blanks are a name", "   ", false, none, SignInState::NewPlayer, true, true,
         BlinkingBox::Password,
         "Если вы окончательно ввели своё имя, то можете ввести пароль для защиты своих денег "
         "(Если вы ничего не введёте, то пароль у вас будет отсутствовать!)."},
        {"known player", "Иван", true, none, SignInState::KnownPlayer, true, false,
         BlinkingBox::None, "Здравствуйте Иван, можете начинать играть."},
        {"path separator", "a/b", false, NewNameRefusal::Unstorable, SignInState::Unstorable, false,
         false, BlinkingBox::Name, nullptr},
        {"outside the code page", std::nullopt, false, none, SignInState::Unstorable, false, false,
         BlinkingBox::Name, nullptr},
        {"too long for its file", std::string(300, 'x'), false, NewNameRefusal::TooLong,
         SignInState::TooLong, false, false, BlinkingBox::Name,
         "Такое длинное имя не сохранить! Выберите имя покороче."},
        {"its file is there but unreadable", "Боб", false, NewNameRefusal::UnreadableFile,
         SignInState::DamagedFile, false, false, BlinkingBox::Name,
         "Файл игрока с таким именем повреждён или не читается! Выберите другое имя."},
        {"new name, table full", "Пётр", false, NewNameRefusal::TableFull, SignInState::TableFull,
         false, false, BlinkingBox::Name, nullptr},
        {"known name, table full", "Иван", true, NewNameRefusal::TableFull,
         SignInState::KnownPlayer, true, false, BlinkingBox::None,
         "Здравствуйте Иван, можете начинать играть."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The typed text becomes code-page-1251 bytes, as the name box holds them; an empty
        // optional passes straight through and stands for text that code page cannot represent.
        const std::optional<std::string> name =
            row.typed ? std::optional(cp1251(*row.typed)) : std::nullopt;
        const SignInView view = evaluateSignIn(name, row.known, row.refusal);
        EXPECT_EQ(view.state, row.state);
        EXPECT_EQ(view.startActive, row.start);
        EXPECT_EQ(view.passwordShown, row.password);
        EXPECT_EQ(view.blinking, row.blinking);
        // Rows with nullptr only require that a refusal explains itself, so their wording can
        // change without touching the table.
        if (row.text)
            EXPECT_EQ(cp1251ToUtf8(view.hostText), row.text);
        else
            EXPECT_FALSE(view.hostText.empty()) << "a refusal says why";
    }
}

} // namespace
} // namespace kv
