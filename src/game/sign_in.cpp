// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sign_in.h"

#include "game/host_text.h"

namespace kv {
namespace {

// Builds the view for every state that asks for a different name: Start stays inactive, the
// password box stays hidden and the name box blinks.
SignInView nameWanted(SignInState state, std::string text) {
    return {state, std::move(text), false, false, BlinkingBox::Name};
}

// Only TooLong, UnreadableFile and TableFull get their own states; None and Unstorable both fall
// out of the switch to Unstorable, and evaluateSignIn calls this only when the refusal is not
// None.
SignInState refusedState(NewNameRefusal refusal) {
    switch (refusal) {
    case NewNameRefusal::TooLong:
        return SignInState::TooLong;
    case NewNameRefusal::UnreadableFile:
        return SignInState::DamagedFile;
    case NewNameRefusal::TableFull:
        return SignInState::TableFull;
    case NewNameRefusal::None:
    case NewNameRefusal::Unstorable:
        break;
    }
    return SignInState::Unstorable;
}

} // namespace

// None gives an empty string; Unstorable, like any value the switch does not list, falls through
// to the text after it.
std::string refusalText(NewNameRefusal refusal) {
    switch (refusal) {
    case NewNameRefusal::None:
        return {};
    case NewNameRefusal::TooLong:
        return cp1251("Такое длинное имя не сохранить! Выберите имя покороче.");
    case NewNameRefusal::UnreadableFile:
        return cp1251("Файл игрока с таким именем повреждён или не читается! Выберите другое "
                      "имя.");
    case NewNameRefusal::TableFull:
        return cp1251("Игроков уже 1000! Новых игроков создать нельзя. Выберите существующее "
                      "имя.");
    case NewNameRefusal::Unstorable:
        break;
    }
    return cp1251("Такое имя не сохранить: в нём не должно быть знаков / и \\, служебных "
                  "символов и букв, которых нет в русском и английском алфавитах.");
}

// The checks run in a fixed order: emptiness, then length, then encodability, then whether the
// player is listed. A listed name is greeted whatever `refusal` says, because refusal is consulted
// only for unknown names.
SignInView evaluateSignIn(const std::optional<std::string>& name, bool known,
                          NewNameRefusal refusal) {
    if (name && name->empty())
        return nameWanted(SignInState::NoName,
                          cp1251("Введите свое имя в окне имени пользователя или выберите "
                                 "существующее."));
    // size() counts Windows-1251 bytes, one per character, so "ab" (2) gives TooShort, while "abc"
    // (3) goes on to the later checks.
    if (name && name->size() < kMinNameLength)
        return nameWanted(SignInState::TooShort,
                          cp1251("Ваше имя не должно быть менее трёх символов!"));
    // A name with a character Windows-1251 lacks is refused here, before `known` is looked at.
    if (!name) return nameWanted(SignInState::Unstorable, refusalText(NewNameRefusal::Unstorable));
    if (known)
        return {SignInState::KnownPlayer,
                cp1251("Здравствуйте ") + *name + cp1251(", можете начинать играть."), true, false,
                BlinkingBox::None};
    if (refusal != NewNameRefusal::None)
        return nameWanted(refusedState(refusal), refusalText(refusal));
    // Only a new, acceptable name shows the password box, and that box blinks.
    return {SignInState::NewPlayer,
            cp1251("Если вы окончательно ввели своё имя, то можете ввести пароль для защиты своих "
                   "денег (Если вы ничего не введёте, то пароль у вас будет отсутствовать!)."),
            true, true, BlinkingBox::Password};
}

} // namespace kv
