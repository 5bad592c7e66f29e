/*
 * Keeps a list of names and a current index, which the two buttons move by one through Step.
 */
#include "devmenu/views/UISwitchWidget.h"

#include "engine/base/Exceptions.h"

namespace DevMenu {

void UISwitchWidget::Init(const std::string& labelText, std::vector<std::string> list, int currentIndex,
                          ValueHandler<const std::string&> handler) {
    // Checked before anything is stored, so a refused call leaves the view unchanged.
    if (list.empty() || currentIndex < 0 || currentIndex >= static_cast<int>(list.size()))
        throw engine::ArgumentOutOfRangeException("currentIndex");
    label->SetText(labelText);
    items = std::move(list);
    onChange = std::move(handler);
    current = currentIndex;
    selectedText->SetText(items[static_cast<std::size_t>(current)]);
    Listen(leftButton->onClick(), [this] { Step(-1); });
    Listen(rightButton->onClick(), [this] { Step(1); });
}

void UISwitchWidget::Step(int by) {
    const int count = static_cast<int>(items.size());
    // Adding count keeps the index non-negative: with three names, stepping left from 0 gives (-1
    // + 3) % 3 = 2.
    current = ((current + by) % count + count) % count;
    const std::string& name = items[static_cast<std::size_t>(current)];
    selectedText->SetText(name);
    if (onChange) onChange(name);
}

}  // namespace DevMenu
