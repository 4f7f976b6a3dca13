#pragma once

#include <QString>

namespace trenquil {

/// What a write came to: the file written whole, the write stopped by the user with the old
/// file as it was, or a failure with its reason in Spanish.
class WriteResult {
public:
    static WriteResult written() { return {}; }
    /// Written, with what the user may want to hear of it (how many files went where).
    static WriteResult written(const QString& note)
    {
        WriteResult result;
        result.m_note = note;
        return result;
    }
    static WriteResult cancelled()
    {
        return {State::Cancelled, "Cancelado: el fichero no se ha cambiado."};
    }
    static WriteResult failed(const QString& reason) { return {State::Failed, reason}; }

    bool isWritten() const { return m_state == State::Written; }
    bool isCancelled() const { return m_state == State::Cancelled; }
    bool isFailed() const { return m_state == State::Failed; }
    /// Why it failed or stopped, to tell the user; empty once written.
    const QString& problem() const { return m_problem; }
    /// What a write has to tell once written; mostly empty.
    const QString& note() const { return m_note; }

private:
    enum class State { Written, Cancelled, Failed };
    WriteResult() = default;
    WriteResult(State state, const QString& problem) : m_state(state), m_problem(problem) {}

    State m_state = State::Written;
    QString m_problem;
    QString m_note;
};

} // namespace trenquil
