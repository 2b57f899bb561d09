// Points in the solver's precision, one array per coordinate: loops over every particle
// then run four particles per vector operation.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace rope {

struct Points {
  std::vector<double> x, y, z;

  std::size_t size() const { return x.size(); }
  glm::dvec3 operator[](std::size_t i) const { return {x[i], y[i], z[i]}; }
  void Set(std::size_t i, const glm::dvec3& p) {
    x[i] = p.x;
    y[i] = p.y;
    z[i] = p.z;
  }
  void Add(std::size_t i, const glm::dvec3& d) {
    x[i] += d.x;
    y[i] += d.y;
    z[i] += d.z;
  }
  void PushBack(const glm::dvec3& p) {
    x.push_back(p.x);
    y.push_back(p.y);
    z.push_back(p.z);
  }
  void Resize(std::size_t n) {
    x.resize(n);
    y.resize(n);
    z.resize(n);
  }
};

}  // namespace rope
