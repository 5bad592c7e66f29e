/*
 * Loads a leaderboard page through VxSocialGPGS and keeps the result for the getters. LoadScores
 * copies the request under the lock, sends it unlocked and stores the page when the answer
 * arrives; for types other than CurrentPlayer it then chains into LoadLocalUserScore, which
 * finishes the load. The mutex is not recursive, so callbacks and the chained call run only after
 * it is released.
 */
#include "services/social/VxLeaderboardGPGS.h"

#include "engine/base/Exceptions.h"
#include "services/social/VxSocialGPGS.h"

using engine::social::ScoreList;

VxLeaderboardGPGS::VxLeaderboardGPGS(VxLeaderboardType type, engine::social::TimeScope timeScope)
    : _timeScope(timeScope), leaderboardType(type) {}

VxLeaderboardType VxLeaderboardGPGS::LeaderboardType() const {
    std::lock_guard lock(mutex);
    return leaderboardType;
}
void VxLeaderboardGPGS::SetLeaderboardType(VxLeaderboardType value) {
    std::lock_guard lock(mutex);
    leaderboardType = value;
}
std::string VxLeaderboardGPGS::id() const {
    std::lock_guard lock(mutex);
    return _id;
}
void VxLeaderboardGPGS::setId(std::string value) {
    std::lock_guard lock(mutex);
    _id = std::move(value);
}
engine::social::TimeScope VxLeaderboardGPGS::timeScope() const {
    std::lock_guard lock(mutex);
    return _timeScope;
}
void VxLeaderboardGPGS::setTimeScope(engine::social::TimeScope value) {
    std::lock_guard lock(mutex);
    _timeScope = value;
}
std::string VxLeaderboardGPGS::title() const {
    std::lock_guard lock(mutex);
    return _title;
}
std::uint32_t VxLeaderboardGPGS::maxRange() const {
    std::lock_guard lock(mutex);
    return _maxRange;
}
bool VxLeaderboardGPGS::loading() const {
    std::lock_guard lock(mutex);
    return _loading;
}
std::shared_ptr<engine::social::IScore> VxLeaderboardGPGS::localUserScore() const {
    std::lock_guard lock(mutex);
    return _localUserScore;
}
// The list is copied but its entries are shared pointers, so the caller and the board see the same
// score objects.
std::optional<ScoreList> VxLeaderboardGPGS::scores() const {
    std::lock_guard lock(mutex);
    return _scores;
}

engine::social::UserScope VxLeaderboardGPGS::userScope() const {
    throw engine::NotImplementedException();
}
void VxLeaderboardGPGS::setUserScope(engine::social::UserScope) {
    throw engine::NotImplementedException();
}
engine::social::Range VxLeaderboardGPGS::range() const {
    throw engine::NotImplementedException();
}
void VxLeaderboardGPGS::setRange(engine::social::Range) {
    throw engine::NotImplementedException();
}
void VxLeaderboardGPGS::SetUserFilter(const std::vector<std::string>&) {
    throw engine::NotImplementedException();
}

void VxLeaderboardGPGS::LoadScores(std::function<void(bool)> callback) {
    std::string board;
    VxLeaderboardType type;
    engine::social::TimeScope scope;
    std::int32_t rows;
    {
        // One lock covers the flag and the whole request, so a setter running meanwhile can't
        // produce a half-changed request.
        std::lock_guard lock(mutex);
        _loading = true;
        board = _id;
        type = leaderboardType;
        scope = _timeScope;
        rows = static_cast<std::int32_t>(_maxRange);
    }
    // Captured by the answer's callback to keep the board alive; shared_from_this throws
    // std::bad_weak_ptr if no shared pointer owns the board.
    auto self = shared_from_this();
    // The type is captured as requested, so calling SetLeaderboardType while waiting doesn't
    // change how this answer is handled.
    VxSocialGPGS::Instance()->LoadScores(board, type, scope, rows,
                                         [self, type, callback](std::optional<ScoreList> page) {
                                             if (!page || page->empty()) {
                                                 {
                                                     // The inner block ends the lock before the callback
                                                     // runs; a callback that calls scores() or loading()
                                                     // would otherwise deadlock.
                                                     std::lock_guard lock(self->mutex);
                                                     self->_loading = false;
                                                 }
                                                 if (callback) callback(false);
                                                 return;
                                             }
                                             {
                                                 std::lock_guard lock(self->mutex);
                                                 self->_scores = std::move(page);
                                                 // For other types the flag stays true, because the
                                                 // local player's entry is still to be fetched and
                                                 // LoadLocalUserScore clears it.
                                                 if (type == VxLeaderboardType::CurrentPlayer)
                                                     self->_loading = false;
                                             }
                                             // A CurrentPlayer page completes here and leaves
                                             // _localUserScore as it was.
                                             if (type == VxLeaderboardType::CurrentPlayer) {
                                                 if (callback) callback(true);
                                             } else {
                                                 // Must stay outside the block above, since
                                                 // LoadLocalUserScore takes the same lock. The
                                                 // caller's callback passes on to it and is called
                                                 // once, after the second answer.
                                                 self->LoadLocalUserScore(callback);
                                             }
                                         });
}

// Can also be called on its own, but the result depends on a page loaded earlier: without one it
// reports false and doesn't store the entry.
void VxLeaderboardGPGS::LoadLocalUserScore(std::function<void(bool)> callback) {
    std::string board;
    engine::social::TimeScope scope;
    {
        std::lock_guard lock(mutex);
        _loading = true;
        board = _id;
        scope = _timeScope;
    }
    auto self = shared_from_this();
    VxSocialGPGS::Instance()->LoadScores(board, VxLeaderboardType::CurrentPlayer, scope, -1,
                                         [self, callback](std::optional<ScoreList> answer) {
                                             bool hasPage;
                                             {
                                                 std::lock_guard lock(self->mutex);
                                                 self->_loading = false;
                                                 // Success means that a page is held, not that a
                                                 // local entry came. With 25 scores stored and an
                                                 // empty answer, the callback gets true and
                                                 // _localUserScore is unchanged.
                                                 hasPage = self->_scores && !self->_scores->empty();
                                                 if (hasPage && answer && !answer->empty())
                                                     self->_localUserScore = answer->front();
                                             }
                                             // Called after the flag is cleared and the lock
                                             // released, so the callback sees loading() as false
                                             // unless another load has begun.
                                             if (callback) callback(hasPage);
                                         });
}
