// The operator's questions: layer of pen 1, scale or fit (and the factor or size), aspect ratio.
#pragma once

#include <cstdint>
#include <string_view>

#include "control/run.h"

namespace pentrace {

void askLayer(Run& run);
void askScaleOrFit(Run& run);
void askAspectRatio(Run& run);
// Fitting as the answers leave it, from the fitting the run held before them (the settings
// file's, or the last file's).
Fitting fittingAfterQuestions(const Run& run);

// Numeric answers: one number taking the whole answer (blanks anywhere), empty reads 0;
// otherwise "Korrigieren Sie die Eingabe" and the answer is read again.
// An option run takes the answer to the question named instead (see Answers).
int16_t readIntegerAnswer(Run& run, std::string Answers::*question = nullptr);
float readNumberAnswer(Run& run, std::string Answers::*question = nullptr);
// What a number is, for an answer and an option alike: one number taking the whole text
// (blanks anywhere), in any range a double holds; false for anything else.
bool wholeNumber(std::string_view typed, double& value);
// The same rules on one typed answer; false where it would be asked for again.
bool integerAnswer(std::string_view typed, int16_t& value);
bool numberAnswer(std::string_view typed, float& value);

}  // namespace pentrace
