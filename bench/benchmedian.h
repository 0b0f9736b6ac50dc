#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

namespace bench {

// The median of a run's figures; of an even count, the mean of the middle two.
template <typename Values> double median(const Values &values)
{
    std::vector<double> v(std::begin(values), std::end(values));
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace bench
