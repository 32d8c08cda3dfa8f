// Random ranges and range mapping used throughout stage play.
#pragma once

// Uniform random value in [LOW, HIGH); bounds given the wrong way round are exchanged in the caller's variables.
float P5RANDOM(float& LOW, float& HIGH);
float P5RANDOM(float&& LOW, float&& HIGH);

// Linear re-mapping of VALUE from [START1, STOP1] to [START2, STOP2], without clamping.
float P5MAP(float VALUE, float START1, float STOP1, float START2, float STOP2);

// Two-point selector: C when VALUE = A, D when VALUE = B (D wins when A = B), otherwise 0.
float MAP(float VALUE, float A, float B, float C, float D);
