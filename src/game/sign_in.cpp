// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sign_in.h"

#include "game/host_text.h"

namespace kv {
namespace {

SignInView nameWanted(SignInState state, std::string_view prompt) {
    return {state, cp1251(prompt), false, false, BlinkingBox::Name};
}

} // namespace

SignInView evaluateSignIn(const std::optional<std::string>& name, bool storable, bool known,
                          bool tableFull) {
    if (name && name->empty())
        return nameWanted(SignInState::NoName, "Введите свое имя в окне имени пользователя или "
                                               "выберите существующее.");
    if (name && name->size() < kMinNameLength)
        return nameWanted(SignInState::TooShort, "Ваше имя не должно быть менее трёх символов!");
    if (!name || !storable)
        return nameWanted(SignInState::Unstorable,
                          "Такое имя не сохранить: в нём не должно быть знаков / и \\, "
                          "служебных символов и букв, которых нет в русском и английском "
                          "алфавитах.");
    if (known)
        return {SignInState::KnownPlayer,
                cp1251("Здравствуйте ") + *name + cp1251(", можете начинать играть."), true, false,
                BlinkingBox::None};
    if (tableFull)
        return nameWanted(SignInState::TableFull,
                          "Игроков уже 1000! Новых игроков создать нельзя. Выберите "
                          "существующее имя.");
    return {SignInState::NewPlayer,
            cp1251("Если вы окончательно ввели своё имя, то можете ввести пароль для защиты своих "
                   "денег (Если вы ничего не введёте, то пароль у вас будет отсутствовать!)."),
            true, true, BlinkingBox::Password};
}

} // namespace kv
