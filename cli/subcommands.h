// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes karvel-net makes, one row a family of the registry
// (shapes/shape_registry.h): the word that names it on the command line,
// the numbers that follow and how they make its pattern. The parser picks a
// row by the first input; the usage and --help list the rows.

#include "shapes/prepare.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Makes a shape's pattern with those options.
using TPatternMaker = std::function<TPreparedPattern(const TPatternOptions&)>;

struct TSubcommand {
    QString Word;  // the first input that asks for it; empty for the default
    int Numbers;   // the inputs that follow the word
    QString Inputs;      // the numbers as the usage names them
    QString Help;        // what --help says of the numbers, in whole lines
    QString WrongCount;  // the refusal of another count of numbers, %1 the count given
    // Reads the numbers as the window does, with the shape's checks (raising
    // what shapes/shape_registry.h raises), and gives the maker of its pattern.
    std::function<TPatternMaker(const QStringList& numbers)> Read;
};

// The truncated cone first: the default, named by no word.
const std::vector<TSubcommand>& Subcommands();

// The row the inputs ask for: the one whose word is the first input, or else
// the default.
const TSubcommand& SubcommandOf(const QStringList& inputs);
