#pragma once
// What the comparison of the game being played with an imported one shows, and what its two
// choices do, for the view that draws it (CloudSaveCompareView) and for the console: the play
// time, money, resort and save time of each game; "keep mine" drops the import, "take the
// imported one" makes it the saved game (the game being played stays as backup 1).

#include <string>

#include "ui/LocalisedText.h"

namespace Brimvale::Controllers::Project {
struct FileDataObject;
}

namespace Brimvale::UI {

class CloudSaveComparePresenter {
public:
    struct Summary {
        double playTime = 0;  // seconds
        double money = 0;
        int resort = 1;          // from 1, as the game will restore it
        std::string resortTerm;  // the resort's name term; "" without the resort chain
        std::string savedAt;     // "MM/dd/yyyy HH:mm:ss" as saved; "" when unknown
    };
    struct ItemTexts {
        LocalisedText title;
        LocalisedText playTime;
        LocalisedText money;
        LocalisedText resort;
        LocalisedText resortName;
        LocalisedText savedAt;
        LocalisedText button;
    };

    // A record the document lacks counts as a new game's.
    static Summary Summarise(const Controllers::Project::FileDataObject& document);
    static ItemTexts TextsOf(const Summary& summary, bool isCloud);

    // The game being played as last saved, and the imported one; null while nothing is imported.
    const Controllers::Project::FileDataObject* Mine() const;
    const Controllers::Project::FileDataObject* Imported() const;

    void OnButtonKeepMine();
    // False, with the reason in *error, when the imported game cannot be taken now.
    bool OnButtonTakeImported(std::string* error);
};

}  // namespace Brimvale::UI
