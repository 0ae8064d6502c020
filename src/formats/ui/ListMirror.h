// Keeps a list widget and the SubsetLists::List behind it in step: the
// dialogs take the user's highlights into the list state before each
// action and show the state again afterwards.
#pragma once

#include "formats/SubsetLists.h"

#include <QListWidget>

namespace ListMirror {

inline void TakeSelection(const QListWidget &w, SubsetLists::List &l) {
  for (int i = 0; i < l.Count() && i < w.count(); ++i) l.Select(i, w.item(i)->isSelected());
}

inline void Show(QListWidget &w, const SubsetLists::List &l) {
  w.clear();
  for (int i = 0; i < l.Count(); ++i) {
    w.addItem(QString::fromStdString(l.items[static_cast<std::size_t>(i)]));
    if (l.selected[static_cast<std::size_t>(i)]) w.item(i)->setSelected(true);
  }
}

} // namespace ListMirror
