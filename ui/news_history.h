// The match's news, in full, oldest first, which Shift+R steps back through and R returns from.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TNewsHistory {
public:
    // A new match starts with no news.
    void Clear() { news_.clear(); }
    // The latest news, which Shift+R steps back from.
    void Add(const std::string& News)
    {
        news_.push_back(News);
        told_ = news_.size() - 1;
    }
    // The news before the one stepped back to last, the first again once there; none before any.
    const std::string* StepBack()
    {
        if (news_.empty())
            return nullptr;
        told_ -= told_ > 0;
        return &news_[told_];
    }
    // Back to the latest, which R tells.
    void ToLatest() { told_ = news_.empty() ? 0 : news_.size() - 1; }

private:
    std::vector<std::string> news_;
    std::size_t told_ = 0;
};
