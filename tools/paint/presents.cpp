#include "pictures.h"
namespace kv::paint {
void paintPresents(const Style&, const QDir&) {}
} // namespace kv::paint
