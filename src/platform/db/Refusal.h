#pragma once

#include <QString>

#include <vector>

namespace db {

// Why a write stored nothing, told apart by its kind rather than by the words said of it.
enum class Refusal
{
    Other,      // a database failure or a refusal of the store's own (a bad value, a name in use)
    SystemGone, // the open key system was deleted elsewhere
    RowGone,    // a row the window acts on was deleted (or renamed) elsewhere
    RowChanged, // a row the window shows was changed elsewhere after the window read it
    KeyIdGone,  // a Key ID the write stores is no key of the system any more
};

// Sets the reason and answers false, as db::refuse does, and makes the refusal's kind heard: by the recording under
// way (HearingRefusals), and as the kind of that reason for refusalOf.
bool refuse(QString* error, const QString& reason, Refusal kind);

// The kind of the refusal made lately whose reason `error` is; Other for any other text, a database failure's
// included.
Refusal refusalOf(const QString& error);

// While it lives, the kinds of every refusal made, in the order made.
class HearingRefusals
{
public:
    HearingRefusals();
    ~HearingRefusals();
    HearingRefusals(const HearingRefusals&) = delete;
    HearingRefusals& operator=(const HearingRefusals&) = delete;

    const std::vector<Refusal>& heard() const { return m_heard; }

private:
    friend bool refuse(QString*, const QString&, Refusal);
    std::vector<Refusal> m_heard;
};

} // namespace db
