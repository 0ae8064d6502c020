// Handlers of the Alignment menu: laying coding sequences onto aligned
// proteins, and the multiple alignment of the buffer (ClustalW, or the own
// aligner for short sequences and on its own item).
#include "shell/ui/frmStart.h"
#include "shell/ui/frmStartCommon.h"

#include "alignment/AlignCommands.h"
#include "alignment/mKPZ.h"
#include "alignment/ui/AlignProgress.h"
#include "alignment/ui/SeqAlignOpt.h"
#include "alignment/ui/frmKPZAlnParam.h"

#include <QAction>
#include <QMenu>

using namespace frmStartCommon;

namespace {

AlignCommands::MultAlignDialogs Dialogs() {
  AlignCommands::MultAlignDialogs d;
  d.GetKPZParam = [](bool bIsDNA, mKPZ::KPZParam &p) { return frmKPZAlnParam::GetParam(bIsDNA, p); };
  d.DoClustal = [](std::vector<std::string> &sSeq, std::vector<std::string> &sName, std::int32_t n,
                   std::int32_t &L, bool &bAligned, bool bIsAA, Progress &) {
    return SeqAlignOpt::DoClustal(sSeq, sName, n, L, bAligned, bIsAA);
  };
  return d;
}

} // namespace

void frmStart::ConnectAlignHandlers() {
  // The multiple-alignment commands have no item of their own in the menu
  // table: they are placed after the codon mapping.
  QAction *cod2aa = MenuItem("AlignCod2AA");
  QMenu *menu = cod2aa ? qobject_cast<QMenu *>(cod2aa->parent()) : nullptr;
  if (menu) {
    QAction *before = nullptr;
    const auto acts = menu->actions();
    const auto at = acts.indexOf(cod2aa);
    if (at >= 0 && at + 1 < acts.size()) before = acts[at + 1];
    auto Add = [&](const char *sName, const char *sCaption) {
      auto *act = new QAction(QString::fromLatin1(sCaption), menu);
      act->setObjectName(QString::fromLatin1(sName));
      act->setEnabled(false);
      menu->insertAction(before, act);
      menus_[sName] = act;
    };
    Add("AlignMultiple", "Multiple alignment (ClustalW; ORVAK's aligner for short sequences)");
    Add("AlignKPZ", "Multiple alignment with ORVAK's own aligner");
  }

  On("AlignCod2AA", [this] {
    RunCommand([this] {
      AlignCommands::AlignCod2AA(ProgressBar());
    });
  });
  On("AlignMultiple", [this] {
    RunCommand([this] {
      AlignProgress progress("Aligning the sequences ......", &ProgressBar());
      AlignCommands::DoMultAlign(Dialogs(), progress);
    });
  });
  On("AlignKPZ", [this] {
    RunCommand([this] {
      AlignProgress progress("Aligning the sequences ......", &ProgressBar());
      AlignCommands::RunKPZAlign(Dialogs(), progress);
    });
  });
}
