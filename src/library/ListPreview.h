#pragma once

#include "library/FrequencyList.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The preview of a frequency list before it is added: every value understood with its
// duration, every line refused with its number and reason, the rule, and the waveform of
// the steps to add; OK or Cancel. UI thread only.
class ListPreview {
public:
    virtual ~ListPreview() = default;
    // Shows the list read from `source` (a file's name, or "Clipboard") with the waveform
    // choice on sine or square as `sine` says. Returns true when the user confirms; `sine`
    // then holds the waveform chosen.
    virtual bool confirm(const QString& source, const FrequencyList::Result& list, bool& sine) = 0;
};

// Answers from a queue, one per preview shown (an empty queue answers Cancel): a waveform
// to confirm with (true: sine), or std::nullopt for Cancel; notes what each preview showed.
// For tests.
class ScriptedListPreview : public ListPreview {
public:
    bool confirm(const QString& source, const FrequencyList::Result& list, bool& sine) override
    {
        sources.append(source);
        shown.push_back(list);
        offered.push_back(sine);
        if (answers.empty())
            return false;
        const std::optional<bool> answer = answers.front();
        answers.erase(answers.begin());
        if (answer)
            sine = *answer;
        return answer.has_value();
    }

    std::vector<std::optional<bool>> answers;
    QStringList sources;
    std::vector<FrequencyList::Result> shown;
    std::vector<bool> offered; // the waveform each preview started with
};
