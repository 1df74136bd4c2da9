/*
 * Builds score text from fields with usable defaults, so a test sets only what it is about. Text
 * does not compare the number of cell lines with rows and columns, which lets tests write short
 * scores.
 */
#pragma once
#include <string>
#include <vector>

// The text of a score: a header line and one line per cell, row by row.
struct tTarnScoreBuilder
{
    int version = 7;
    int rows = 2;
    int columns = 2;
    int tempo = 120;
    int beatsPerBar = 8;
    int maxCells = 4;
    int blockMode = 0;
    int distance = 2;
    std::vector<std::string> cells;

    // A cell line: volume, looped, probability, group and name.
    static std::string Cell(const std::string& name, int probability = 10, int group = 0, bool looped = true,
                            int volume = 1024, int loopLength = 8, const std::string& tail = "")
    {
        // Eighteen numbers come before the name, as version 7 has them; the tail follows the name
        // directly and brings its own separator.
        std::string line = "\t" + std::to_string(volume) + "\t0\t512\t512\t0\t0\t0\t0\t0\t" +
                           std::to_string(loopLength) + "\t" + (looped ? "1" : "0") + "\t0\t" +
                           std::to_string(probability) + "\t0\t0\t0\t" + std::to_string(group);
        return line + "\t0\t" + name + tail;
    }

    std::string Text() const
    {
        std::string text = "version " + std::to_string(version) + "\nfree text\n";
        // The order is what gives these fourteen numbers their meaning; the one distance is
        // written twice, for columns and for rows.
        for (int value : {1024, blockMode, 0, maxCells, rows, columns, tempo, beatsPerBar, distance, distance,
                          1, 1, 0, 0})
            text += "\t" + std::to_string(value);
        text += "\ncolumn titles\n";
        for (const std::string& cell : cells)
            text += cell + "\n";
        return text;
    }
};
