#pragma once

// How the start-up movies ended.
enum class eIntroMovieResult
{
    kStartGame,
    // The player asked to quit during a movie.
    kQuitRequested,
    // No window to show the movies in could be made.
    kNoWindow,
};

// Plays the start-up movies in a window of their own, full screen or a
// centred 1280 x 720 window; a movie that cannot be opened ends the sequence.
// Before closing the window it records the window borders, which limit the
// size of the game's own window.
eIntroMovieResult QRT_NewIntroMovieSequence(bool fullscreen);
