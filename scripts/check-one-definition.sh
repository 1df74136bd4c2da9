#!/usr/bin/env bash
# Lists every class, struct or union whose qualified name is defined in more
# than one header of the tree, and fails when there is one. Two definitions of
# one name with different members break calls through them silently (each
# caller uses its own slot order), so every type is defined exactly once.
# Usage: scripts/check-one-definition.sh [ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Headers of the tree, without build trees and version-control folders.
find . \( -path './build*' -o -path './.git' -o -path '*/.git' \) -prune -o \
    \( -name '*.h' -o -name '*.hpp' -o -name '*.hh' \) -type f -print0 |
    sort -z |
    perl -0 -e '
use strict;
use warnings;

my %where;    # qualified name -> list of headers defining it

# Comments, literals and preprocessor lines out; line breaks kept.
sub clean {
    my ($text) = @_;
    $text =~ s{\\\n}{ }g;
    $text =~ s{
        (//[^\n]*) | (/\*.*?\*/) | ("(?:\\.|[^"\\\n])*") | (\x27(?:\\.|[^\x27\\\n])*\x27)
    }{ defined $1 ? "" : defined $2 ? ($2 =~ tr/\n//dr =~ s/.//gr) : defined $3 ? "\"\"" : "0" }gsex;
    $text =~ s{^[ \t]*#[^\n]*}{}gm;
    return $text;
}

sub scan {
    my ($file) = @_;
    open my $in, "<", $file or return;
    local $/;
    my $text = clean(<$in>);
    close $in;
    # Each open brace: a namespace or class name, or undef for any other block
    # (function bodies, initialisers: a class defined there is local).
    my @scopes;
    my $attributes = qr/(?:\s*(?:alignas\s*\([^()]*\)|\[\[.*?\]\]|__attribute__\s*\(\(.*?\)\)))*/s;
    while (1) {
        if ($text =~ /\G\s*\bnamespace\s+((?:\w+\s*::\s*)*\w+)$attributes\s*\{/gcs) {
            push @scopes, map { { name => $_, kind => "namespace" } } split /\s*::\s*/, $1;
            $scopes[-1]{count} = scalar split /\s*::\s*/, $1;
        }
        elsif ($text =~ /\G\s*\bnamespace$attributes\s*\{/gcs) {
            push @scopes, { name => "(anonymous in $file)", kind => "namespace" };
        }
        elsif ($text =~ /\G\s*\bextern\s*""\s*\{/gcs) {
            push @scopes, { name => "", kind => "linkage" };
        }
        elsif ($text =~ /\G\s*\benum\s+(?:class|struct)\b/gcs) {
            # An enumeration: not a class, and its braces are a plain block.
        }
        elsif ($text =~ /\G\s*\b(?:class|struct|union)$attributes\s+((?:\w+\s*::\s*)*\w+(?:\s*<[^{};()]*>)?)\s*(?:final\s*)?(?::[^;{}()]*(?:\([^;{}]*\)[^;{}()]*)*)?\{/gcs) {
            my $name = $1 =~ s/\s+//gr;
            my $local = grep { !defined $_->{kind} } @scopes;
            if (!$local) {
                my $outer = join "::", grep { length } map { $_->{name} } @scopes;
                my $qualified = length $outer ? "${outer}::$name" : $name;
                push @{ $where{$qualified} }, $file
                    unless grep { $_ eq $file } @{ $where{$qualified} // [] };
            }
            push @scopes, { name => $name, kind => "class" };
        }
        elsif ($text =~ /\G\s*\{/gcs) {
            push @scopes, { name => "", kind => undef };
        }
        elsif ($text =~ /\G\s*\}/gcs) {
            my $scope = pop @scopes;
            # "namespace a::b {" opened several names with one brace.
            if ($scope && $scope->{count}) {
                pop @scopes for 2 .. $scope->{count};
            }
        }
        elsif ($text =~ /\G\s*(?:\w+|[^\w\s{}]+)/gcs) {
            # Any other word or run of punctuation.
        }
        else {
            last;
        }
    }
}

{
    local $/ = "\0";
    while (my $file = <STDIN>) {
        chomp $file;
        scan($file);
    }
}

my $found = 0;
for my $name (sort keys %where) {
    my @files = @{ $where{$name} };
    next if @files < 2;
    $found = 1;
    print "$name is defined in more than one header:\n";
    print "  $_\n" for @files;
}
exit $found;
'
