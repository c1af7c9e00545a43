program t_records;
type
  TPoint = record
    X, Y: Integer;
  end;
  TBox = record
    Name: string;
    Min, Max: TPoint;
    Tags: array[0..2] of string;
  end;
var
  a, b: TBox;
  p: TPoint;

function MakePoint(x, y: Integer): TPoint;
begin
  Result.X := x;
  Result.Y := y;
end;

procedure Grow(var box: TBox; by: Integer);
begin
  box.Max.X := box.Max.X + by;
  box.Max.Y := box.Max.Y + by;
end;

procedure TryChange(box: TBox);
begin
  box.Name := 'changed';
  box.Min.X := -100;
end;

function Describe(const box: TBox): string;
begin
  Result := box.Name + ' (' + IntToStr(box.Min.X) + ',' + IntToStr(box.Min.Y) + ')-(' +
    IntToStr(box.Max.X) + ',' + IntToStr(box.Max.Y) + ') ' + box.Tags[0] + box.Tags[2];
end;

begin
  a.Name := 'first';
  a.Min := MakePoint(1, 2);
  a.Max := MakePoint(10, 20);
  a.Tags[0] := 'T';
  a.Tags[2] := 'Z';
  b := a;
  b.Name := 'second';
  b.Max.X := 99;
  b.Tags[0] := 'U';
  Writeln(Describe(a));
  Writeln(Describe(b));
  Grow(a, 5);
  Writeln(Describe(a));
  TryChange(a);
  Writeln(Describe(a));
  with a.Min do
  begin
    X := 7;
    Y := 8;
  end;
  with a do
    Name := Name + '!';
  Writeln(Describe(a));
  p := a.Max;
  p.X := 0;
  Writeln(IntToStr(p.X) + ' ' + IntToStr(a.Max.X));
end.
