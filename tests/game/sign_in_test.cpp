// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sign_in.h"

#include "data/text_encoding.h"
#include "game/host_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The name box decides the host's words, the blinking box and whether the game may start.
TEST(SignIn, NameDecidesPromptAndStart) {
    struct Row {
        const char* name;
        std::optional<std::string> typed; // UTF-8; nothing = not representable
        bool storable;
        bool known;
        bool tableFull;
        SignInState state;
        bool start;
        bool password;
        BlinkingBox blinking;
        const char* text;
    };
    const Row rows[] = {
        {"empty box", "", true, false, false, SignInState::NoName, false, false, BlinkingBox::Name,
         "Введите свое имя в окне имени пользователя или выберите существующее."},
        {"two letters", "Ив", true, false, false, SignInState::TooShort, false, false,
         BlinkingBox::Name, "Ваше имя не должно быть менее трёх символов!"},
        {"three blanks are a name", "   ", true, false, false, SignInState::NewPlayer, true, true,
         BlinkingBox::Password,
         "Если вы окончательно ввели своё имя, то можете ввести пароль для защиты своих денег "
         "(Если вы ничего не введёте, то пароль у вас будет отсутствовать!)."},
        {"known player", "Иван", true, true, false, SignInState::KnownPlayer, true, false,
         BlinkingBox::None, "Здравствуйте Иван, можете начинать играть."},
        {"path separator", "a/b", false, false, false, SignInState::Unstorable, false, false,
         BlinkingBox::Name, nullptr},
        {"outside the code page", std::nullopt, true, false, false, SignInState::Unstorable, false,
         false, BlinkingBox::Name, nullptr},
        {"new name, table full", "Пётр", true, false, true, SignInState::TableFull, false, false,
         BlinkingBox::Name, nullptr},
        {"known name, table full", "Иван", true, true, true, SignInState::KnownPlayer, true, false,
         BlinkingBox::None, "Здравствуйте Иван, можете начинать играть."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<std::string> name =
            row.typed ? std::optional(cp1251(*row.typed)) : std::nullopt;
        const SignInView view = evaluateSignIn(name, row.storable, row.known, row.tableFull);
        EXPECT_EQ(view.state, row.state);
        EXPECT_EQ(view.startActive, row.start);
        EXPECT_EQ(view.passwordShown, row.password);
        EXPECT_EQ(view.blinking, row.blinking);
        if (row.text)
            EXPECT_EQ(cp1251ToUtf8(view.hostText), row.text);
        else
            EXPECT_FALSE(view.hostText.empty()) << "a refusal says why";
    }
}

} // namespace
} // namespace kv
