program t_finally;
var
  log: string;

procedure Step(const s: string);
begin
  log := log + s;
end;

function WithExit(n: Integer): Integer;
begin
  Result := 0;
  try
    Step('a');
    if n > 0 then
    begin
      Result := n;
      Exit;
    end;
    Step('b');
  finally
    Step('f');
  end;
  Step('c');
end;

procedure Loops;
var
  i: Integer;
begin
  for i := 1 to 5 do
  begin
    try
      if i = 2 then Continue;
      if i = 4 then Break;
      Step(IntToStr(i));
    finally
      Step('.');
    end;
  end;
end;

procedure Raises;
begin
  try
    Step('r');
    raise Exception.Create('boom');
  finally
    Step('F');
  end;
  Step('never');
end;

procedure NestedFinally;
begin
  try
    try
      Step('1');
    finally
      Step('2');
    end;
    try
      raise Exception.Create('x');
    finally
      Step('3');
    end;
  finally
    Step('4');
  end;
end;

begin
  log := '';
  WithExit(5);
  Writeln(log);
  log := '';
  WithExit(0);
  Writeln(log);
  log := '';
  Loops;
  Writeln(log);
  log := '';
  try
    Raises;
  except
    on E: Exception do Step('<' + E.Message + '>');
  end;
  Writeln(log);
  log := '';
  try
    NestedFinally;
  except
    Step('e');
  end;
  Writeln(log);
  log := '';
  try
    try
      Step('t');
    finally
      Step('f');
    end;
  except
    Step('x');
  end;
  Writeln(log);
end.
