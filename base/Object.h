#pragma once
// Root of the program's classes that travel as a Sender.
class TObject {
public:
  virtual ~TObject() = default;
};
