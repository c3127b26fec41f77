#pragma once
#include <string>
#include <vector>

namespace qt {

// The share sheet: a subject, a text and one attached picture handed to whatever the platform shares with.
class Share {
 public:
  struct Request {
    std::string subject;
    std::string text;
    // The picture to attach; empty when there is none.
    std::string file;
  };
  // What became of a request: where the picture was kept and whether the text reached the clipboard. `problem`
  // says why the picture is not where the player would look first (empty when it is).
  struct Outcome {
    std::string savedTo;
    bool fallback = false;
    bool textCopied = false;
    std::string problem;
  };

  virtual ~Share() = default;
  // Shares one request; every request is recorded, in order, for the dump.
  Outcome Send(const Request& r) {
    Outcome o = Deliver(r);
    sent_.push_back({r, o});
    return o;
  }
  struct Sent {
    Request request;
    Outcome outcome;
  };
  const std::vector<Sent>& SentSoFar() const { return sent_; }

 protected:
  virtual Outcome Deliver(const Request& r) = 0;

 private:
  std::vector<Sent> sent_;
};

}  // namespace qt
